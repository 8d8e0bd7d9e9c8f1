#include "refdata/setup_file.h"

#include <array>
#include <string>
#include <string_view>
#include <type_traits>
#include <variant>

#include "platform/file_lock.h"
#include "platform/files.h"
#include "platform/colours.h"
#include "platform/text.h"
#include "refdata/phone_number.h"

namespace refdata {
namespace {

using refdata::SetupValues;

constexpr std::size_t kRecordLength = 30;
constexpr std::size_t kRecords = 16;

// The records that hold one field each, by record number; both directions read this one
// table, so the stored layout is written down once. Records 2 (the number in three
// parts) and 16 (the mask, never read back) are handled apart.
using Field = std::variant<std::string SetupValues::*, float SetupValues::*, int SetupValues::*, bool SetupValues::*>;
struct StoredField {
  std::size_t record;
  Field field;
};
const StoredField kLayout[] = {
    {1, &SetupValues::userName},    {3, &SetupValues::city},        {4, &SetupValues::stateAbbreviation},
    {5, &SetupValues::homeLetter},  {6, &SetupValues::countryCode}, {7, &SetupValues::longitude},
    {8, &SetupValues::latitude},    {9, &SetupValues::timeZone},    {10, &SetupValues::modemPort},
    {11, &SetupValues::foreground}, {12, &SetupValues::background}, {13, &SetupValues::localExchange},
};
constexpr std::size_t kNumberRecord = 2;
constexpr std::size_t kMaskRecord = 16;

// The whole number the record holds, or -1 when its number is not whole (2.5).
int WholeNumber(const std::string& text) {
  float value = platform::NumericValue(text);
  // Range first: a damaged file's figure may not fit an int at all.
  if (!(value >= -32768 && value <= 32767)) return -1;
  int whole = static_cast<int>(value);
  return whole == value ? whole : -1;
}

bool IsColour(int value) { return value >= 0 && value <= 15; }

bool HoldsSetup(std::size_t length) { return length / kRecordLength == kRecords; }

}  // namespace

std::optional<SetupValues> ReadSetupFile(refdata::AbbreviationTable& abbreviations) {
  if (!HoldsSetup(static_cast<std::size_t>(platform::FileLength(kSetupFile)))) return std::nullopt;
  const std::string bytes = platform::ReadWholeFile(kSetupFile);
  if (!HoldsSetup(bytes.size())) return std::nullopt;  // changed since its length was taken
  auto record = [&](std::size_t r) {
    return platform::TrimBlanks(std::string_view(bytes).substr((r - 1) * kRecordLength, kRecordLength));
  };

  SetupValues setup;
  for (const StoredField& stored : kLayout) {
    const std::string text = record(stored.record);
    std::visit(
        [&](auto member) {
          auto& value = setup.*member;
          using Value = std::decay_t<decltype(value)>;
          if constexpr (std::is_same_v<Value, std::string>) value = text;
          else if constexpr (std::is_same_v<Value, float>) value = platform::NumericValue(text);
          else if constexpr (std::is_same_v<Value, bool>) value = WholeNumber(text) == 1;  // anything else reads as 0
          else value = WholeNumber(text);
        },
        stored.field);
  }
  const refdata::PhoneNumber number = refdata::ParsePhoneNumber(record(kNumberRecord));
  // The dialog never stores a number without its area code: such a file holds no setup.
  const std::optional<AreaCode> areaCode = AreaCode::Parse(number.areaCode);
  if (!areaCode) return std::nullopt;
  setup.areaCode = *areaCode;
  setup.prefix = number.prefix;
  setup.lineNumber = number.lineNumber;
  setup.stateName = refdata::ExpandAbbreviation(abbreviations, setup.stateAbbreviation);

  // A damaged or foreign file must not reach the dialer or the screen in a form that
  // the dialog could never have written.
  if (setup.modemPort != "1" && setup.modemPort != "2") setup.modemPort.clear();
  if (!IsColour(setup.foreground) || !IsColour(setup.background)) {
    setup.foreground = platform::kWhite;
    setup.background = platform::kBlack;
  }
  return setup;
}

void WriteSetupFile(const SetupValues& setup) {
  std::array<std::string, kRecords> records;
  for (const StoredField& stored : kLayout) {
    std::visit(
        [&](auto member) {
          const auto& value = setup.*member;
          using Value = std::decay_t<decltype(value)>;
          if constexpr (std::is_same_v<Value, std::string>) records[stored.record - 1] = value;
          else records[stored.record - 1] = platform::NumberText(static_cast<float>(value));  // a flag as 1 or 0
        },
        stored.field);
  }
  records[kNumberRecord - 1] = setup.areaCode.Text() + setup.prefix + setup.lineNumber;
  records[kMaskRecord - 1] = platform::NumberText(static_cast<float>(setup.availability.Bits()));

  std::string bytes;
  for (const std::string& value : records) {
    std::string text = value.substr(0, kRecordLength);
    text.resize(kRecordLength, ' ');
    bytes += text;
  }
  // Held for the write alone, so another copy writing its setup waits a moment and never
  // takes this copy's temporary file in flight for a leftover.
  const platform::FileLock lock = platform::FileLock::Wait(kSetupFile);
  lock.RemoveLeftovers();
  platform::ReplaceFile(kSetupFile, bytes);
}

}  // namespace refdata
