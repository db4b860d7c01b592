/*
 * Keeps programs as normalised parameter values and moves them between the live parameters, the
 * bank and the saved state. A program switch stores the live values in the slot being left and
 * then loads the new slot, under a lease on the current bank. Loading a state decodes into a fresh
 * bank and publishes it with Replace only once the whole block has passed, so a rejected state
 * leaves the current bank untouched.
 */
#include "plugins/corvel-line/programs.h"

#include <bit>
#include <cmath>
#include <thread>

#include "plugins/corvel-line/processor.h"
#include "support/format.h"
#include "support/io.h"
#include "tarnic/tarnic.h"

namespace corvelline {

namespace {

// Normalised and in ParamID order: the default delay is 441 / 44100 = 0.01, and the final 1 is a
// wet mix of 100 %.
constexpr std::array<double, kProgramParameters> kDefaults = {0.01, 0, 0, 0, 1};

void putU64(uint8_t* p, uint64_t v) {
  for (int i = 0; i < 8; ++i) p[i] = static_cast<uint8_t>(v >> (8 * i));
}

uint64_t getU64(const uint8_t* p) {
  uint64_t v = 0;
  for (int i = 0; i < 8; ++i) v |= static_cast<uint64_t>(p[i]) << (8 * i);
  return v;
}

support::Error checkVersion(std::span<const uint8_t, kBankStateSize> block) {
  const uint32_t version = static_cast<uint32_t>(block[0]) | static_cast<uint32_t>(block[1]) << 8 |
                           static_cast<uint32_t>(block[2]) << 16 |
                           static_cast<uint32_t>(block[3]) << 24;
  if (version != kBankVersion) {
    return support::errorf("unsupported Corvel program bank version %d", version);
  }
  return support::Error();
}

bool validSlot(int32_t slot) { return slot >= 0 && slot < kProgramSlots; }

}  // namespace

double programBank::Get(int32_t slot, int32_t id) const {
  // Slots lie one after another, so slot 2, id 3 is word 2 * 5 + 3 = 13. The indices are not
  // checked here.
  return std::bit_cast<double>(
      words_[slot * kProgramParameters + id].load(std::memory_order_acquire));
}

void programBank::Set(int32_t slot, int32_t id, double value) {
  words_[slot * kProgramParameters + id].store(std::bit_cast<uint64_t>(value),
                                               std::memory_order_release);
}

std::unique_ptr<programBank> initialBank() {
  auto bank = std::make_unique<programBank>();
  for (int32_t id = 0; id < kProgramParameters; ++id) bank->Set(0, id, kDefaults[id]);
  return bank;
}

tarnic::FactoryProgramList factoryProgramList() {
  tarnic::FactoryProgramList list;
  list.ID = 0;
  list.Name = "Corvel";
  list.ParameterID = kProgramSelectorID;
  list.Names = {"Init", "Init", "Init"};
  list.DefaultIndex = 0;
  return list;
}

std::array<uint8_t, kBankStateSize> encodeBank(const programBank& bank) {
  std::array<uint8_t, kBankStateSize> block{};
  // Version 1 fits in one byte; the zeroed bytes 1 to 3 complete the little-endian word and the
  // values start at byte 4.
  block[0] = static_cast<uint8_t>(kBankVersion);
  uint8_t* p = block.data() + 4;
  for (int32_t slot = 0; slot < kProgramSlots; ++slot) {
    for (int32_t id = 0; id < kProgramParameters; ++id, p += 8) {
      putU64(p, std::bit_cast<uint64_t>(bank.Get(slot, id)));
    }
  }
  return block;
}

support::Error decodeBank(std::span<const uint8_t, kBankStateSize> block, programBank& out) {
  if (support::Error err = checkVersion(block)) return err;
  const uint8_t* p = block.data() + 4;
  for (int32_t slot = 0; slot < kProgramSlots; ++slot) {
    for (int32_t id = 0; id < kProgramParameters; ++id, p += 8) {
      const double v = std::bit_cast<double>(getU64(p));
      // NaN needs its own test because it compares false with both bounds.
      if (std::isnan(v) || v < 0 || v > 1) {
        return support::errorf("invalid Corvel program %d parameter %d", slot, id);
      }
      out.Set(slot, id, v);
    }
  }
  return support::Error();
}

BankHolder::BankHolder(std::unique_ptr<programBank> bank) : bank_(bank.release()) {}

// Does not wait for readers, so all leases must have ended before the holder goes.
BankHolder::~BankHolder() { delete bank_.load(); }

BankHolder::Lease::Lease(const BankHolder& holder) : holder_(holder) {
  // Counted before the load: Replace then either sees this lease or the
  // load already returns the new bank.
  holder_.readers_.fetch_add(1, std::memory_order_seq_cst);
  bank_ = holder_.bank_.load(std::memory_order_seq_cst);
}

// Release orders every access made through this lease before the delete in Replace, which reads
// the lowered count.
BankHolder::Lease::~Lease() { holder_.readers_.fetch_sub(1, std::memory_order_release); }

void BankHolder::Replace(std::unique_ptr<programBank> bank) {
  programBank* old = bank_.exchange(bank.release(), std::memory_order_seq_cst);
  // seq_cst, not acquire: paired with the lease's increment-then-load, a
  // weaker load may be ordered before the exchange and miss a lease that
  // already holds the old bank.
  while (readers_.load(std::memory_order_seq_cst) != 0) std::this_thread::yield();
  // The count also covers leases on the new bank, so getting here took a moment with no lease at
  // all.
  delete old;
}

// --- the processor's program operations ---

tarnic::FactoryProgramList DelayProcessor::FactoryPrograms() { return factoryProgramList(); }

void DelayProcessor::ApplyFactoryProgram(int32_t index) {
  if (!validSlot(index)) return;
  // This value counts only while no selector is stored, as before Initialize.
  int32_t previous = activeSlot_.exchange(index, std::memory_order_acq_rel);
  // The program machinery moves the selector only after this call, so it
  // still names the program being left.
  if (const param::Parameter* sel = selector_.load(std::memory_order_acquire)) {
    previous = static_cast<int32_t>(sel->GetPlain());
  }
  // Selecting the current program again stops here, so live edits are not overwritten from its
  // slot.
  if (index == previous) return;
  BankHolder::Lease bank(programs_);
  for (int32_t id = 0; id < kProgramParameters; ++id) {
    param::Parameter& p = *parameters_[id];
    // Must come before SetNormalized, which replaces the live value. Going from 0 to 2, slot 0
    // takes the live values and slot 2 supplies the new ones.
    if (validSlot(previous)) bank->Set(previous, id, p.GetNormalized());
    p.SetNormalized(bank->Get(index, id));
  }
}

support::Error DelayProcessor::SaveCustomState(support::Writer& w) {
  std::array<uint8_t, kBankStateSize> block;
  {
    // The inner scope ends the lease before the write, so a slow writer cannot hold up Replace.
    BankHolder::Lease bank(programs_);
    block = encodeBank(*bank);
  }
  return w.write(block).err;
}

support::Error DelayProcessor::LoadCustomState(support::Reader& r) {
  std::array<uint8_t, kBankStateSize> block;
  if (support::Error err = support::readFull(r, block)) return err;
  if (support::Error err = checkVersion(block)) return err;
  uint8_t extra[1];
  // Asks for one byte more: only an end of stream shows that the block was the whole state.
  if (!support::is(support::readFull(r, extra), support::ErrEOF())) {
    return support::errorf("unexpected data after Corvel program bank");
  }
  auto next = std::make_unique<programBank>();
  if (support::Error err = decodeBank(block, *next)) return err;
  programs_.Replace(std::move(next));
  return support::Error();
}

}  // namespace corvelline
