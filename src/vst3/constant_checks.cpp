// Compile-time pins of the constants and texts of our ABI declarations
// against the published values.
#include <cstdint>

#include "vst3/base.h"
#include "vst3/component_interfaces.h"
#include "vst3/controller_interfaces.h"
#include "vst3/event_interfaces.h"
#include "vst3/factory_interfaces.h"
#include "vst3/processor_interfaces.h"
#include "vst3/stream_interfaces.h"
#include "vst3/view_interfaces.h"

namespace vst3 {
namespace {

// Compares whole strings by content at compile time. Using == on two const char pointers would
// compare addresses, which says nothing about the text. Both arguments must be non-null and end in
// a zero character.
constexpr bool textIs(const char* a, const char* b) {
  // Testing only a for the terminator is enough. If b ends first, its zero differs from the
  // current character of a and the loop stops before either pointer runs past its end.
  while (*a != 0 && *a == *b) {
    ++a;
    ++b;
  }
  // The loop stops at a mismatch or at the end of a. For "Fx" against "Fx|EQ" it stops with zero
  // against '|' and yields false, so a prefix does not pass as a match. Equal strings stop with
  // zero on both sides.
  return *a == *b;
}

// The results are small consecutive numbers around zero. The COM-compatible form of this ABI used
// on Windows has different error values, so these pins fit only the non-COM form.
static_assert(kNoInterface == -1, "kNoInterface");
static_assert(kResultOk == 0, "kResultOk");
// Shares zero with kResultOk, so the two cannot be told apart and a switch cannot list both.
// Success is zero, which means a result must be compared with a constant and not used as a bool.
static_assert(kResultTrue == 0, "kResultTrue");
// A negative answer is 1 rather than a negative number, so a test such as result < 0 would miss it
// and the errors below, and would catch only kNoInterface.
static_assert(kResultFalse == 1, "kResultFalse");
static_assert(kInvalidArgument == 2, "kInvalidArgument");
static_assert(kNotImplemented == 3, "kNotImplemented");
static_assert(kInternalError == 4, "kInternalError");
static_assert(kNotInitialized == 5, "kNotInitialized");
static_assert(kOutOfMemory == 6, "kOutOfMemory");
// The factory flags are single bits meant to be combined with OR, and kNoFlags is the absence of
// them rather than a bit to test for.
static_assert(PFactoryInfo::kNoFlags == 0, "PFactoryInfo::kNoFlags");
static_assert(PFactoryInfo::kClassesDiscardable == 1, "PFactoryInfo::kClassesDiscardable");
static_assert(PFactoryInfo::kLicenseCheck == 2, "PFactoryInfo::kLicenseCheck");
// The value jumps from 2 to 8. Renumbering the flags as an unbroken run would turn this one into 4
// and change what the other side reads.
static_assert(PFactoryInfo::kComponentNonDiscardable == 8,
              "PFactoryInfo::kComponentNonDiscardable");
static_assert(PFactoryInfo::kUnicode == 16, "PFactoryInfo::kUnicode");
// These three sizes are character array lengths in the factory record. Changing one moves the
// fields that follow it, so the pin guards layout as well as the number.
static_assert(PFactoryInfo::kURLSize == 256, "PFactoryInfo::kURLSize");
static_assert(PFactoryInfo::kEmailSize == 128, "PFactoryInfo::kEmailSize");
static_assert(PFactoryInfo::kNameSize == 64, "PFactoryInfo::kNameSize");
// Equal to kUnicode, 16, with no other factory flag set. If either value changes, the two pins
// have to be looked at together.
static_assert(kDefaultFactoryFlags == 16, "Vst::kDefaultFactoryFlags");
// This is 0x7FFFFFFF, the largest signed 32-bit value. Adding one to it in int32_t arithmetic
// would overflow.
static_assert(PClassInfo::kManyInstances == 2147483647, "PClassInfo::kManyInstances");
// Class records use the same kind of fixed text fields. The category field is half as long as the
// name field, 32 against 64, so a buffer sized for one must not be assumed to suit the other.
static_assert(PClassInfo::kCategorySize == 32, "PClassInfo::kCategorySize");
static_assert(PClassInfo::kNameSize == 64, "PClassInfo::kNameSize");
static_assert(PClassInfo2::kVendorSize == 64, "PClassInfo2::kVendorSize");
static_assert(PClassInfo2::kVersionSize == 64, "PClassInfo2::kVersionSize");
static_assert(PClassInfo2::kSubCategoriesSize == 128, "PClassInfo2::kSubCategoriesSize");
// Component flags occupy a numbering of their own. Bit 1 here has nothing to do with
// kClassesDiscardable, which is also 1 but belongs to the factory record.
static_assert(kDistributable == 1, "ComponentFlags kDistributable (classFlags bit)");
static_assert(kSimpleModeSupported == 2, "ComponentFlags kSimpleModeSupported (classFlags bit)");
// The number packs three parts into bytes: 3 * 65536 + 7 * 256 + 14 = 198414. It has to move
// together with the text pinned for kVstVersionString, which spells the same 3.7.14.
static_assert(kSDKVersion == 198414, "SDKVersion");
// Media types, directions and bus types are plain enumerations starting at zero, not masks.
// kAudio, kInput and kMain are all 0, so passing them in the wrong argument position compiles and
// may look right by accident.
static_assert(kAudio == 0, "kAudio");
static_assert(kEvent == 1, "kEvent");
static_assert(kNumMediaTypes == 2, "kNumMediaTypes");
static_assert(kInput == 0, "kInput");
static_assert(kOutput == 1, "kOutput");
static_assert(kMain == 0, "kMain");
static_assert(kAux == 1, "kAux");
// Bus flags, unlike the bus types above, are bits: a bus carrying both has the value 3.
static_assert(BusInfo::kDefaultActive == 1, "BusInfo::kDefaultActive");
static_assert(BusInfo::kIsControlVoltage == 2, "BusInfo::kIsControlVoltage");
static_assert(kSimple == 0, "kSimple");
static_assert(kAdvanced == 1, "kAdvanced");
static_assert(kOfflineProcessing == 2, "kOfflineProcessing");
// Parameter flags are combined with OR. An automatable list parameter, for example, has 1 + 8 = 9.
static_assert(ParameterInfo::kNoFlags == 0, "ParameterInfo::kNoFlags");
static_assert(ParameterInfo::kCanAutomate == 1, "ParameterInfo::kCanAutomate");
static_assert(ParameterInfo::kIsReadOnly == 2, "ParameterInfo::kIsReadOnly");
static_assert(ParameterInfo::kIsWrapAround == 4, "ParameterInfo::kIsWrapAround");
static_assert(ParameterInfo::kIsList == 8, "ParameterInfo::kIsList");
static_assert(ParameterInfo::kIsHidden == 16, "ParameterInfo::kIsHidden");
// Bit 15, well above kIsHidden at bit 4. The bits in between have no name here, so a decoder
// should not treat 32 as the next flag.
static_assert(ParameterInfo::kIsProgramChange == 32768, "ParameterInfo::kIsProgramChange");
static_assert(ParameterInfo::kIsBypass == 65536, "ParameterInfo::kIsBypass");
// Process modes and sample sizes are again enumerations from zero. Testing them with & would fail
// for kRealtime and kSample32, which have no bit set.
static_assert(kRealtime == 0, "kRealtime");
static_assert(kPrefetch == 1, "kPrefetch");
static_assert(kOffline == 2, "kOffline");
static_assert(kSample32 == 0, "kSample32");
static_assert(kSample64 == 1, "kSample64");
static_assert(kNoTail == 0, "kNoTail");
// All 32 bits set. The decimal literal does not fit in int and becomes a wider signed type, so the
// comparison also proves the constant is unsigned: a signed -1 would not equal it.
static_assert(kInfiniteTail == 4294967295, "kInfiniteTail");
// Transport state starts at bit 1, so the lowest bit carries no name here. Playing while recording
// inside an active cycle is 2 + 4 + 8 = 14.
static_assert(ProcessContext::kPlaying == 2, "ProcessContext::kPlaying");
static_assert(ProcessContext::kCycleActive == 4, "ProcessContext::kCycleActive");
static_assert(ProcessContext::kRecording == 8, "ProcessContext::kRecording");
// From here the bits tell which optional fields of the context hold usable values. They run
// unbroken from bit 8 to bit 15, and a reader has to test the bit before using the matching field.
static_assert(ProcessContext::kSystemTimeValid == 256, "ProcessContext::kSystemTimeValid");
static_assert(ProcessContext::kProjectTimeMusicValid == 512,
              "ProcessContext::kProjectTimeMusicValid");
static_assert(ProcessContext::kTempoValid == 1024, "ProcessContext::kTempoValid");
static_assert(ProcessContext::kBarPositionValid == 2048, "ProcessContext::kBarPositionValid");
static_assert(ProcessContext::kCycleValid == 4096, "ProcessContext::kCycleValid");
static_assert(ProcessContext::kTimeSigValid == 8192, "ProcessContext::kTimeSigValid");
static_assert(ProcessContext::kSmpteValid == 16384, "ProcessContext::kSmpteValid");
static_assert(ProcessContext::kClockValid == 32768, "ProcessContext::kClockValid");
// Bit 17 follows bit 15 at kClockValid; the value 65536 is skipped. Both this flag and kChordValid
// need more than 16 bits, so the state must not be stored in a uint16_t.
static_assert(ProcessContext::kContTimeValid == 131072, "ProcessContext::kContTimeValid");
static_assert(ProcessContext::kChordValid == 262144, "ProcessContext::kChordValid");
// These are two independent bits, so a frame rate can carry both at once as 3 and an equality test
// against one of them would then fail.
static_assert(FrameRate::kPullDownRate == 1, "FrameRate::kPullDownRate");
static_assert(FrameRate::kDropRate == 2, "FrameRate::kDropRate");
// 4095 is 0x0FFF, the low twelve bits, one for each semitone of an octave.
static_assert(Chord::kChordMask == 4095, "Chord::kChordMask");
// 61440 is 0xF000, the top four bits. It does not overlap kChordMask, and the two together fill 16
// bits: 4095 + 61440 = 65535.
static_assert(Chord::kReservedMask == 61440, "Chord::kReservedMask");
// The requirement bits run from bit 0 to bit 10 and do not line up with the ProcessContext bits
// for the same data. Tempo is 64 here but kTempoValid is 1024, and 1024 in this set means
// transport state. A mask from one set therefore needs translating before it is used with the
// other.
static_assert(IProcessContextRequirements::kNeedSystemTime == 1,
              "IProcessContextRequirements::kNeedSystemTime");
static_assert(IProcessContextRequirements::kNeedContinousTimeSamples == 2,
              "IProcessContextRequirements::kNeedContinousTimeSamples");
static_assert(IProcessContextRequirements::kNeedProjectTimeMusic == 4,
              "IProcessContextRequirements::kNeedProjectTimeMusic");
static_assert(IProcessContextRequirements::kNeedBarPositionMusic == 8,
              "IProcessContextRequirements::kNeedBarPositionMusic");
static_assert(IProcessContextRequirements::kNeedCycleMusic == 16,
              "IProcessContextRequirements::kNeedCycleMusic");
static_assert(IProcessContextRequirements::kNeedSamplesToNextClock == 32,
              "IProcessContextRequirements::kNeedSamplesToNextClock");
static_assert(IProcessContextRequirements::kNeedTempo == 64,
              "IProcessContextRequirements::kNeedTempo");
static_assert(IProcessContextRequirements::kNeedTimeSignature == 128,
              "IProcessContextRequirements::kNeedTimeSignature");
static_assert(IProcessContextRequirements::kNeedChord == 256,
              "IProcessContextRequirements::kNeedChord");
static_assert(IProcessContextRequirements::kNeedFrameRate == 512,
              "IProcessContextRequirements::kNeedFrameRate");
// The highest requirement bit. With all eleven set the mask is 2047.
static_assert(IProcessContextRequirements::kNeedTransportState == 1024,
              "IProcessContextRequirements::kNeedTransportState");
// Event types are consecutive numbers that select which payload of the event is in use. Zero is a
// real type, so a zero-filled event reads as a note-on and not as empty.
static_assert(Event::kNoteOnEvent == 0, "Event::kNoteOnEvent");
static_assert(Event::kNoteOffEvent == 1, "Event::kNoteOffEvent");
static_assert(Event::kDataEvent == 2, "Event::kDataEvent");
static_assert(Event::kPolyPressureEvent == 3, "Event::kPolyPressureEvent");
static_assert(Event::kNoteExpressionValueEvent == 4, "Event::kNoteExpressionValueEvent");
static_assert(Event::kNoteExpressionTextEvent == 5, "Event::kNoteExpressionTextEvent");
static_assert(Event::kChordEvent == 6, "Event::kChordEvent");
static_assert(Event::kScaleEvent == 7, "Event::kScaleEvent");
// The type jumps from 7 to 65535, the top of the 16-bit range. A table indexed directly by event
// type would need 65536 entries, so this one suits a separate case.
static_assert(Event::kLegacyMIDICCOutEvent == 65535, "Event::kLegacyMIDICCOutEvent");
// These three are flag bits and not event types, although kIsLive has the same value as
// kNoteOffEvent.
static_assert(Event::kIsLive == 1, "Event::kIsLive");
static_assert(Event::kUserReserved1 == 16384, "Event::kUserReserved1");
// Bit 15 is beyond the positive range of int16_t, so this flag needs an unsigned 16-bit field or a
// wider one.
static_assert(Event::kUserReserved2 == 32768, "Event::kUserReserved2");
static_assert(DataEvent::kMidiSysEx == 0, "DataEvent::kMidiSysEx");
// Restart flags are bits 0 to 11, and one call can report several changes. An altered bus layout
// together with a new latency is 2 + 8 = 10, so a receiver tests each bit in turn instead of
// switching on the value.
static_assert(kReloadComponent == 1, "kReloadComponent");
static_assert(kIoChanged == 2, "kIoChanged");
static_assert(kParamValuesChanged == 4, "kParamValuesChanged");
static_assert(kLatencyChanged == 8, "kLatencyChanged");
static_assert(kParamTitlesChanged == 16, "kParamTitlesChanged");
static_assert(kMidiCCAssignmentChanged == 32, "kMidiCCAssignmentChanged");
static_assert(kNoteExpressionChanged == 64, "kNoteExpressionChanged");
static_assert(kIoTitlesChanged == 128, "kIoTitlesChanged");
static_assert(kPrefetchableSupportChanged == 256, "kPrefetchableSupportChanged");
static_assert(kRoutingInfoChanged == 512, "kRoutingInfoChanged");
static_assert(kKeyswitchChanged == 1024, "kKeyswitchChanged");
static_assert(kParamIDMappingChanged == 2048, "kParamIDMappingChanged");
// Zero is a valid unit, so "no unit" has to be expressed with another value and code must not
// treat a zero id as missing.
static_assert(kRootUnitId == 0, "kRootUnitId");
// This and the next two constants share -1 but belong to different fields. Only the field being
// read tells which meaning applies.
static_assert(kNoParentUnitId == -1, "kNoParentUnitId");
static_assert(kNoProgramListId == -1, "kNoProgramListId");
static_assert(kAllProgramInvalid == -1, "kAllProgramInvalid");
// As with kInfiniteTail, the wide literal makes the comparison fail for a signed constant holding
// -1, so the pin covers signedness too.
static_assert(kNoParamId == 4294967295, "kNoParamId");
static_assert(kMinParamId == 0, "kMinParamId");
// The valid range ends at 0x7FFFFFFF, leaving the top bit clear. kNoParamId has that bit set and
// so cannot collide with an id inside the range.
static_assert(kMaxParamId == 2147483647, "kMaxParamId");
// The knob modes are three exclusive choices, so kLinearMode being 2 does not make it a flag.
static_assert(kCircularMode == 0, "kCircularMode");
static_assert(kRelativCircularMode == 1, "kRelativCircularMode");
static_assert(kLinearMode == 2, "kLinearMode");
// The numbers up to 127 are the MIDI controller numbers themselves and go on the wire unchanged.
// The list has gaps, such as 3 and 9, so it cannot be rebuilt by counting up from the previous
// line.
static_assert(kCtrlBankSelectMSB == 0, "kCtrlBankSelectMSB");
static_assert(kCtrlModWheel == 1, "kCtrlModWheel");
static_assert(kCtrlBreath == 2, "kCtrlBreath");
static_assert(kCtrlFoot == 4, "kCtrlFoot");
static_assert(kCtrlPortaTime == 5, "kCtrlPortaTime");
static_assert(kCtrlDataEntryMSB == 6, "kCtrlDataEntryMSB");
static_assert(kCtrlVolume == 7, "kCtrlVolume");
static_assert(kCtrlBalance == 8, "kCtrlBalance");
static_assert(kCtrlPan == 10, "kCtrlPan");
static_assert(kCtrlExpression == 11, "kCtrlExpression");
static_assert(kCtrlEffect1 == 12, "kCtrlEffect1");
static_assert(kCtrlEffect2 == 13, "kCtrlEffect2");
static_assert(kCtrlGPC1 == 16, "kCtrlGPC1");
static_assert(kCtrlGPC2 == 17, "kCtrlGPC2");
static_assert(kCtrlGPC3 == 18, "kCtrlGPC3");
static_assert(kCtrlGPC4 == 19, "kCtrlGPC4");
// The fine half of a 14-bit controller sits 32 above its coarse half: bank select is 0 and 32,
// data entry is 6 and 38.
static_assert(kCtrlBankSelectLSB == 32, "kCtrlBankSelectLSB");
static_assert(kCtrlDataEntryLSB == 38, "kCtrlDataEntryLSB");
// From 64 the on/off pedals begin. MIDI carries them as a 7-bit value like other controllers, with
// 64 and above meaning on.
static_assert(kCtrlSustainOnOff == 64, "kCtrlSustainOnOff");
static_assert(kCtrlPortaOnOff == 65, "kCtrlPortaOnOff");
static_assert(kCtrlSustenutoOnOff == 66, "kCtrlSustenutoOnOff");
static_assert(kCtrlSoftPedalOnOff == 67, "kCtrlSoftPedalOnOff");
static_assert(kCtrlLegatoFootSwOnOff == 68, "kCtrlLegatoFootSwOnOff");
static_assert(kCtrlHold2OnOff == 69, "kCtrlHold2OnOff");
static_assert(kCtrlSoundVariation == 70, "kCtrlSoundVariation");
static_assert(kCtrlFilterCutoff == 71, "kCtrlFilterCutoff");
static_assert(kCtrlReleaseTime == 72, "kCtrlReleaseTime");
static_assert(kCtrlAttackTime == 73, "kCtrlAttackTime");
static_assert(kCtrlFilterResonance == 74, "kCtrlFilterResonance");
static_assert(kCtrlDecayTime == 75, "kCtrlDecayTime");
static_assert(kCtrlVibratoRate == 76, "kCtrlVibratoRate");
static_assert(kCtrlVibratoDepth == 77, "kCtrlVibratoDepth");
static_assert(kCtrlVibratoDelay == 78, "kCtrlVibratoDelay");
static_assert(kCtrlSoundCtrler10 == 79, "kCtrlSoundCtrler10");
// The general purpose controllers are split: the first four are 16 to 19 and these four are 80 to
// 83, so the number cannot be computed from the index with one offset.
static_assert(kCtrlGPC5 == 80, "kCtrlGPC5");
static_assert(kCtrlGPC6 == 81, "kCtrlGPC6");
static_assert(kCtrlGPC7 == 82, "kCtrlGPC7");
static_assert(kCtrlGPC8 == 83, "kCtrlGPC8");
static_assert(kCtrlPortaControl == 84, "kCtrlPortaControl");
static_assert(kCtrlEff1Depth == 91, "kCtrlEff1Depth");
static_assert(kCtrlEff2Depth == 92, "kCtrlEff2Depth");
static_assert(kCtrlEff3Depth == 93, "kCtrlEff3Depth");
static_assert(kCtrlEff4Depth == 94, "kCtrlEff4Depth");
static_assert(kCtrlEff5Depth == 95, "kCtrlEff5Depth");
static_assert(kCtrlDataIncrement == 96, "kCtrlDataIncrement");
static_assert(kCtrlDataDecrement == 97, "kCtrlDataDecrement");
// For the parameter-number selectors the LSB comes first, 98 before 99 and 100 before 101. This is
// the reverse of bank select, where the MSB has the lower number, so the two are easily swapped.
static_assert(kCtrlNRPNSelectLSB == 98, "kCtrlNRPNSelectLSB");
static_assert(kCtrlNRPNSelectMSB == 99, "kCtrlNRPNSelectMSB");
static_assert(kCtrlRPNSelectLSB == 100, "kCtrlRPNSelectLSB");
static_assert(kCtrlRPNSelectMSB == 101, "kCtrlRPNSelectMSB");
// 120 to 127 are MIDI channel mode messages. They share the controller status byte but act on the
// whole channel instead of setting a continuous value.
static_assert(kCtrlAllSoundsOff == 120, "kCtrlAllSoundsOff");
static_assert(kCtrlResetAllCtrlers == 121, "kCtrlResetAllCtrlers");
static_assert(kCtrlLocalCtrlOnOff == 122, "kCtrlLocalCtrlOnOff");
static_assert(kCtrlAllNotesOff == 123, "kCtrlAllNotesOff");
static_assert(kCtrlOmniModeOff == 124, "kCtrlOmniModeOff");
static_assert(kCtrlOmniModeOn == 125, "kCtrlOmniModeOn");
static_assert(kCtrlPolyModeOnOff == 126, "kCtrlPolyModeOnOff");
static_assert(kCtrlPolyModeOn == 127, "kCtrlPolyModeOn");
// First value beyond the 7-bit controller range. Aftertouch and pitch bend have their own MIDI
// status bytes, so code that sends controllers must branch before writing 128 or 129 as a
// controller number.
static_assert(kAfterTouch == 128, "kAfterTouch");
static_assert(kPitchBend == 129, "kPitchBend");
// Both this count and kCtrlProgramChange are 130. An array of kCountCtrlNumber entries covers
// indexes 0 to 129, which includes aftertouch and pitch bend, while program change and the two
// numbers after it fall outside it.
static_assert(kCountCtrlNumber == 130, "kCountCtrlNumber");
static_assert(kCtrlProgramChange == 130, "kCtrlProgramChange");
static_assert(kCtrlPolyPressure == 131, "kCtrlPolyPressure");
static_assert(kCtrlQuarterFrame == 132, "kCtrlQuarterFrame");
static_assert(kSpeakerL == 1, "kSpeakerL");
static_assert(kSpeakerR == 2, "kSpeakerR");
static_assert(kSpeakerC == 4, "kSpeakerC");
static_assert(kSpeakerLfe == 8, "kSpeakerLfe");
static_assert(kSpeakerLs == 16, "kSpeakerLs");
static_assert(kSpeakerRs == 32, "kSpeakerRs");
static_assert(kSpeakerLc == 64, "kSpeakerLc");
static_assert(kSpeakerRc == 128, "kSpeakerRc");
static_assert(kSpeakerS == 256, "kSpeakerS");
static_assert(kSpeakerSl == 512, "kSpeakerSl");
static_assert(kSpeakerSr == 1024, "kSpeakerSr");
// 2 to the power 19, the one speaker bit outside the low run.
static_assert(kSpeakerM == 524288, "kSpeakerM");
static_assert(SpeakerArr::kEmpty == 0, "SpeakerArr::kEmpty");
static_assert(SpeakerArr::kMono == 524288, "SpeakerArr::kMono");
static_assert(SpeakerArr::kStereo == 3, "SpeakerArr::kStereo");
// Left, right and the two surrounds: 1 + 2 + 16 + 32 = 51. Adding the centre, 4, gives the 55 of
// k50, and adding the low-frequency bit, 8, gives the 63 of k51.
static_assert(SpeakerArr::k40Music == 51, "SpeakerArr::k40Music");
static_assert(SpeakerArr::k50 == 55, "SpeakerArr::k50");
static_assert(SpeakerArr::k51 == 63, "SpeakerArr::k51");
// 55 from k50, plus 512 and 1024 for the side pair, makes 1591. The bits for Lc and Rc, 64 and
// 128, stay clear, which separates this from an arrangement with front centre pairs.
static_assert(SpeakerArr::k70Music == 1591, "SpeakerArr::k70Music");
static_assert(SpeakerArr::k71Music == 1599, "SpeakerArr::k71Music");
// Same order as the usual SEEK_SET, SEEK_CUR and SEEK_END of C libraries: start, current position,
// end.
static_assert(IBStream::kIBSeekSet == 0, "IBStream::kIBSeekSet");
static_assert(IBStream::kIBSeekCur == 1, "IBStream::kIBSeekCur");
static_assert(IBStream::kIBSeekEnd == 2, "IBStream::kIBSeekEnd");
// Virtual key codes run without a gap from 1 to 77. Zero is left out of the run, so it does not
// name a key.
static_assert(KEY_BACK == 1, "KEY_BACK");
static_assert(KEY_TAB == 2, "KEY_TAB");
static_assert(KEY_CLEAR == 3, "KEY_CLEAR");
static_assert(KEY_RETURN == 4, "KEY_RETURN");
static_assert(KEY_PAUSE == 5, "KEY_PAUSE");
static_assert(KEY_ESCAPE == 6, "KEY_ESCAPE");
static_assert(KEY_SPACE == 7, "KEY_SPACE");
static_assert(KEY_NEXT == 8, "KEY_NEXT");
static_assert(KEY_END == 9, "KEY_END");
static_assert(KEY_HOME == 10, "KEY_HOME");
static_assert(KEY_LEFT == 11, "KEY_LEFT");
static_assert(KEY_UP == 12, "KEY_UP");
static_assert(KEY_RIGHT == 13, "KEY_RIGHT");
static_assert(KEY_DOWN == 14, "KEY_DOWN");
static_assert(KEY_PAGEUP == 15, "KEY_PAGEUP");
static_assert(KEY_PAGEDOWN == 16, "KEY_PAGEDOWN");
static_assert(KEY_SELECT == 17, "KEY_SELECT");
static_assert(KEY_PRINT == 18, "KEY_PRINT");
// Separate from KEY_RETURN, which is 4. A handler that wants both keys to confirm has to test for
// both codes.
static_assert(KEY_ENTER == 19, "KEY_ENTER");
static_assert(KEY_SNAPSHOT == 20, "KEY_SNAPSHOT");
static_assert(KEY_INSERT == 21, "KEY_INSERT");
static_assert(KEY_DELETE == 22, "KEY_DELETE");
static_assert(KEY_HELP == 23, "KEY_HELP");
// The digits are consecutive, so the code is 24 plus the digit: 7 on the number pad is 31.
static_assert(KEY_NUMPAD0 == 24, "KEY_NUMPAD0");
static_assert(KEY_NUMPAD1 == 25, "KEY_NUMPAD1");
static_assert(KEY_NUMPAD2 == 26, "KEY_NUMPAD2");
static_assert(KEY_NUMPAD3 == 27, "KEY_NUMPAD3");
static_assert(KEY_NUMPAD4 == 28, "KEY_NUMPAD4");
static_assert(KEY_NUMPAD5 == 29, "KEY_NUMPAD5");
static_assert(KEY_NUMPAD6 == 30, "KEY_NUMPAD6");
static_assert(KEY_NUMPAD7 == 31, "KEY_NUMPAD7");
static_assert(KEY_NUMPAD8 == 32, "KEY_NUMPAD8");
static_assert(KEY_NUMPAD9 == 33, "KEY_NUMPAD9");
static_assert(KEY_MULTIPLY == 34, "KEY_MULTIPLY");
static_assert(KEY_ADD == 35, "KEY_ADD");
static_assert(KEY_SEPARATOR == 36, "KEY_SEPARATOR");
static_assert(KEY_SUBTRACT == 37, "KEY_SUBTRACT");
static_assert(KEY_DECIMAL == 38, "KEY_DECIMAL");
static_assert(KEY_DIVIDE == 39, "KEY_DIVIDE");
// F1 to F12 are 39 plus the key's number, which gives 51 for F12. The formula stops there because
// 52 is KEY_NUMLOCK.
static_assert(KEY_F1 == 40, "KEY_F1");
static_assert(KEY_F2 == 41, "KEY_F2");
static_assert(KEY_F3 == 42, "KEY_F3");
static_assert(KEY_F4 == 43, "KEY_F4");
static_assert(KEY_F5 == 44, "KEY_F5");
static_assert(KEY_F6 == 45, "KEY_F6");
static_assert(KEY_F7 == 46, "KEY_F7");
static_assert(KEY_F8 == 47, "KEY_F8");
static_assert(KEY_F9 == 48, "KEY_F9");
static_assert(KEY_F10 == 49, "KEY_F10");
static_assert(KEY_F11 == 50, "KEY_F11");
static_assert(KEY_F12 == 51, "KEY_F12");
static_assert(KEY_NUMLOCK == 52, "KEY_NUMLOCK");
static_assert(KEY_SCROLL == 53, "KEY_SCROLL");
static_assert(KEY_SHIFT == 54, "KEY_SHIFT");
static_assert(KEY_CONTROL == 55, "KEY_CONTROL");
static_assert(KEY_ALT == 56, "KEY_ALT");
static_assert(KEY_EQUALS == 57, "KEY_EQUALS");
static_assert(KEY_CONTEXTMENU == 58, "KEY_CONTEXTMENU");
static_assert(KEY_MEDIA_PLAY == 59, "KEY_MEDIA_PLAY");
static_assert(KEY_MEDIA_STOP == 60, "KEY_MEDIA_STOP");
static_assert(KEY_MEDIA_PREV == 61, "KEY_MEDIA_PREV");
static_assert(KEY_MEDIA_NEXT == 62, "KEY_MEDIA_NEXT");
static_assert(KEY_VOLUME_UP == 63, "KEY_VOLUME_UP");
static_assert(KEY_VOLUME_DOWN == 64, "KEY_VOLUME_DOWN");
// The upper function keys form a second run, 52 plus the key's number: F13 is 65 and F24 is 76.
static_assert(KEY_F13 == 65, "KEY_F13");
static_assert(KEY_F14 == 66, "KEY_F14");
static_assert(KEY_F15 == 67, "KEY_F15");
static_assert(KEY_F16 == 68, "KEY_F16");
static_assert(KEY_F17 == 69, "KEY_F17");
static_assert(KEY_F18 == 70, "KEY_F18");
static_assert(KEY_F19 == 71, "KEY_F19");
static_assert(KEY_F20 == 72, "KEY_F20");
static_assert(KEY_F21 == 73, "KEY_F21");
static_assert(KEY_F22 == 74, "KEY_F22");
static_assert(KEY_F23 == 75, "KEY_F23");
static_assert(KEY_F24 == 76, "KEY_F24");
static_assert(KEY_SUPER == 77, "KEY_SUPER");
static_assert(VKEY_FIRST_CODE == 1, "VKEY_FIRST_CODE");
// Must equal the highest key code, KEY_SUPER at 77. A key added to the end of the list has to move
// this bound as well, or range checks would reject it.
static_assert(VKEY_LAST_CODE == 77, "VKEY_LAST_CODE");
// Leaves 78 to 127 unused between the named keys and the character range, so the two ranges cannot
// overlap.
static_assert(VKEY_FIRST_ASCII == 128, "VKEY_FIRST_ASCII");
// Modifiers are bits and can be held together: shift with command is 1 + 4 = 5. They are a
// different set from the key codes, where 1 is KEY_BACK and KEY_SHIFT is 54.
static_assert(kShiftKey == 1, "kShiftKey");
static_assert(kAlternateKey == 2, "kAlternateKey");
static_assert(kCommandKey == 4, "kCommandKey");
static_assert(kControlKey == 8, "kControlKey");

// The texts are compared character by character on the other side of the ABI, so case and spaces
// count. A slip here would not break the build without these pins; the class would just not be
// recognised.
static_assert(textIs(kVstAudioEffectClass, "Audio Module Class"), "kVstAudioEffectClass");
static_assert(textIs(kVstComponentControllerClass, "Component Controller Class"),
              "kVstComponentControllerClass");
// The digits have to agree with kSDKVersion, which is pinned as a number further up; nothing
// compares the two directly.
static_assert(textIs(kVstVersionString, "VST 3.7.14"), "kVstVersionString");
// A vertical bar separates the parts of a category, with no spaces around it. The more general
// part comes first, so a reader can split at the bar and match single parts.
static_assert(textIs(PlugType::kFx, "Fx"), "PlugType::kFx");
static_assert(textIs(PlugType::kFxAnalyzer, "Fx|Analyzer"), "PlugType::kFxAnalyzer");
static_assert(textIs(PlugType::kFxBass, "Fx|Bass"), "PlugType::kFxBass");
// The space belongs to the text. The constant's name cannot be used to derive the string, as this
// one and kFxPitchShift show.
static_assert(textIs(PlugType::kFxChannelStrip, "Fx|Channel Strip"), "PlugType::kFxChannelStrip");
static_assert(textIs(PlugType::kFxDelay, "Fx|Delay"), "PlugType::kFxDelay");
static_assert(textIs(PlugType::kFxDistortion, "Fx|Distortion"), "PlugType::kFxDistortion");
static_assert(textIs(PlugType::kFxDrums, "Fx|Drums"), "PlugType::kFxDrums");
static_assert(textIs(PlugType::kFxDynamics, "Fx|Dynamics"), "PlugType::kFxDynamics");
static_assert(textIs(PlugType::kFxEQ, "Fx|EQ"), "PlugType::kFxEQ");
static_assert(textIs(PlugType::kFxFilter, "Fx|Filter"), "PlugType::kFxFilter");
static_assert(textIs(PlugType::kFxGenerator, "Fx|Generator"), "PlugType::kFxGenerator");
static_assert(textIs(PlugType::kFxGuitar, "Fx|Guitar"), "PlugType::kFxGuitar");
// An effect that is also an instrument, distinct from kInstrument below, whose text has no leading
// "Fx".
static_assert(textIs(PlugType::kFxInstrument, "Fx|Instrument"), "PlugType::kFxInstrument");
static_assert(textIs(PlugType::kFxInstrumentExternal, "Fx|Instrument|External"),
              "PlugType::kFxInstrumentExternal");
static_assert(textIs(PlugType::kFxMastering, "Fx|Mastering"), "PlugType::kFxMastering");
static_assert(textIs(PlugType::kFxMicrophone, "Fx|Microphone"), "PlugType::kFxMicrophone");
static_assert(textIs(PlugType::kFxModulation, "Fx|Modulation"), "PlugType::kFxModulation");
static_assert(textIs(PlugType::kFxNetwork, "Fx|Network"), "PlugType::kFxNetwork");
static_assert(textIs(PlugType::kFxPitchShift, "Fx|Pitch Shift"), "PlugType::kFxPitchShift");
static_assert(textIs(PlugType::kFxRestoration, "Fx|Restoration"), "PlugType::kFxRestoration");
static_assert(textIs(PlugType::kFxReverb, "Fx|Reverb"), "PlugType::kFxReverb");
static_assert(textIs(PlugType::kFxSpatial, "Fx|Spatial"), "PlugType::kFxSpatial");
static_assert(textIs(PlugType::kFxSurround, "Fx|Surround"), "PlugType::kFxSurround");
static_assert(textIs(PlugType::kFxTools, "Fx|Tools"), "PlugType::kFxTools");
static_assert(textIs(PlugType::kFxVocals, "Fx|Vocals"), "PlugType::kFxVocals");
static_assert(textIs(PlugType::kInstrument, "Instrument"), "PlugType::kInstrument");
static_assert(textIs(PlugType::kInstrumentDrum, "Instrument|Drum"), "PlugType::kInstrumentDrum");
static_assert(textIs(PlugType::kInstrumentExternal, "Instrument|External"),
              "PlugType::kInstrumentExternal");
static_assert(textIs(PlugType::kInstrumentPiano, "Instrument|Piano"), "PlugType::kInstrumentPiano");
static_assert(textIs(PlugType::kInstrumentSampler, "Instrument|Sampler"),
              "PlugType::kInstrumentSampler");
static_assert(textIs(PlugType::kInstrumentSynth, "Instrument|Synth"), "PlugType::kInstrumentSynth");
// Three parts rather than two, so a parser must not stop after the first bar.
static_assert(textIs(PlugType::kInstrumentSynthSampler, "Instrument|Synth|Sampler"),
              "PlugType::kInstrumentSynthSampler");
static_assert(textIs(PlugType::kAmbisonics, "Ambisonics"), "PlugType::kAmbisonics");
static_assert(textIs(PlugType::kAnalyzer, "Analyzer"), "PlugType::kAnalyzer");
static_assert(textIs(PlugType::kNoOfflineProcess, "NoOfflineProcess"),
              "PlugType::kNoOfflineProcess");
static_assert(textIs(PlugType::kOnlyARA, "OnlyARA"), "PlugType::kOnlyARA");
static_assert(textIs(PlugType::kOnlyOfflineProcess, "OnlyOfflineProcess"),
              "PlugType::kOnlyOfflineProcess");
// The text is shortened to "OnlyRT" while the neighbouring constants spell out their names, so it
// must not be made consistent with them.
static_assert(textIs(PlugType::kOnlyRealTime, "OnlyRT"), "PlugType::kOnlyRealTime");
static_assert(textIs(PlugType::kSpatial, "Spatial"), "PlugType::kSpatial");
// The same two parts as kFxSpatial in the opposite order. A whole-string comparison treats them as
// different categories.
static_assert(textIs(PlugType::kSpatialFx, "Spatial|Fx"), "PlugType::kSpatialFx");
static_assert(textIs(PlugType::kUpDownMix, "Up-Downmix"), "PlugType::kUpDownMix");
// These are words for the category text and are unrelated to the SpeakerArr masks of the same
// names, which are numbers.
static_assert(textIs(PlugType::kMono, "Mono"), "PlugType::kMono");
static_assert(textIs(PlugType::kStereo, "Stereo"), "PlugType::kStereo");
static_assert(textIs(PlugType::kSurround, "Surround"), "PlugType::kSurround");
// The platform names tell what kind of native parent handle a view is given. They are compared as
// text, so the pointer value of the constant does not matter to the other side.
static_assert(textIs(kPlatformTypeHWND, "HWND"), "kPlatformTypeHWND");
static_assert(textIs(kPlatformTypeHIView, "HIView"), "kPlatformTypeHIView");
static_assert(textIs(kPlatformTypeNSView, "NSView"), "kPlatformTypeNSView");
static_assert(textIs(kPlatformTypeUIView, "UIView"), "kPlatformTypeUIView");
static_assert(textIs(kPlatformTypeX11EmbedWindowID, "X11EmbedWindowID"),
              "kPlatformTypeX11EmbedWindowID");
static_assert(textIs(ViewType::kEditor, "editor"), "ViewType::kEditor");
// Names the operating system, while kPlatformTypeX11EmbedWindowID names the window handle type.
// The two are not interchangeable even though both concern Linux.
static_assert(textIs(kPlatformStringLinux, "Linux"), "kPlatformStringLinux");

}  // namespace
}  // namespace vst3
