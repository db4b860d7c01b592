// The program bank: three slots of the five parameters' normalised values,
// and its 124-byte little-endian custom state block.
//
// Threads: the bank's words are atomics, so readers never see a torn value.
// BankHolder hands the current bank to readers without a lock (Lease, safe
// on the audio thread: two atomic increments and one load) and replaces it
// on the main thread; a replaced bank is freed only once no lease on it is
// left, so a reader never touches freed memory.
#pragma once

#include <array>
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>

#include "support/error.h"
#include "tarnic/tarnic.h"

namespace corvelline {

inline constexpr int32_t kProgramSlots = 3;
inline constexpr int32_t kProgramParameters = 5;
inline constexpr uint32_t kProgramSelectorID = 5;
inline constexpr uint32_t kBankVersion = 1;
inline constexpr size_t kBankStateSize = 4 + 8 * kProgramSlots * kProgramParameters;

class programBank {
 public:
  // All words 0.
  programBank() = default;

  double Get(int32_t slot, int32_t id) const;
  void Set(int32_t slot, int32_t id, double value);

 private:
  std::array<std::atomic<uint64_t>, kProgramSlots * kProgramParameters> words_{};
};

// Slot 0 holds the defaults; slots 1 and 2 are all zero.
std::unique_ptr<programBank> initialBank();

tarnic::FactoryProgramList factoryProgramList();

// The block of the bank's current words.
std::array<uint8_t, kBankStateSize> encodeBank(const programBank& bank);
// Fills `out` from a block; a wrong version or a value outside [0, 1] (or
// NaN) fails with the user-facing message and leaves `out` partly filled.
support::Error decodeBank(std::span<const uint8_t, kBankStateSize> block, programBank& out);

class BankHolder {
 public:
  explicit BankHolder(std::unique_ptr<programBank> bank);
  ~BankHolder();
  BankHolder(const BankHolder&) = delete;
  BankHolder& operator=(const BankHolder&) = delete;

  class Lease {
   public:
    explicit Lease(const BankHolder& holder);
    ~Lease();
    Lease(const Lease&) = delete;
    Lease& operator=(const Lease&) = delete;
    programBank& operator*() const { return *bank_; }
    programBank* operator->() const { return bank_; }

   private:
    const BankHolder& holder_;
    programBank* bank_;
  };

  // Swaps the bank in, then waits for leases on the old one to end before
  // freeing it. Main thread.
  void Replace(std::unique_ptr<programBank> bank);

 private:
  std::atomic<programBank*> bank_;
  mutable std::atomic<int64_t> readers_{0};
};

}  // namespace corvelline
