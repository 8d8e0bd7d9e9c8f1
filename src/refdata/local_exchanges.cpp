#include "refdata/local_exchanges.h"

#include "platform/text.h"
#include "refdata/fields.h"
#include "refdata/not_available.h"
#include "refdata/section_file.h"
#include "ui/primitives.h"

namespace refdata {
namespace {

void AddStats(LookupStats* stats, const SectionFile& file) {
  if (stats) stats->lines_read += file.LinesRead();
}

std::string PrefixSentence(float prefix) {
  return "Prefix " + platform::NumberText(prefix) + " is not available in the" +
         "|TELO(tm) database at this time";
}

struct PrefixRecord {
  float prefix;
  std::string code;
  std::string name;
};

// One record of PFIX619.DAT: the prefix, its exchange code and the exchange's name.
PrefixRecord ReadPrefixRecord(SectionFile& file) {
  PrefixRecord r;
  r.prefix = file.ReadNumber();
  r.code = file.ReadItem();
  r.name = file.ReadItem();
  return r;
}

}  // namespace

std::optional<LocalExchange> FindLocalExchange(float prefix, LookupStats* stats) {
  SectionFile file("PFIX619.DAT");
  std::optional<LocalExchange> found;
  while (!file.AtEnd()) {
    PrefixRecord r = ReadPrefixRecord(file);
    if (r.prefix == prefix) {
      found = LocalExchange{std::move(r.code), std::move(r.name)};
      break;
    }
    if (r.prefix == 999) break;
  }
  AddStats(stats, file);
  return found;
}

PrefixPair LookupPrefixPair(ui::Kit& kit, float fromPrefix, float toPrefix, LookupStats* stats) {
  PrefixPair out;
  {
    SectionFile file("PFIX619.DAT");
    int counter = 0;
    while (!file.AtEnd()) {
      auto [p, c, m] = ReadPrefixRecord(file);
      if (p == 999) {
        std::string message;
        if (out.fromCode.empty()) message = PrefixSentence(fromPrefix) + ".";
        if (toPrefix != fromPrefix && out.toCode.empty()) {
          if (out.fromCode.empty()) message += "|";
          message += PrefixSentence(toPrefix);
          if (out.fromCode.empty()) message += " either";
          message += ".";
        }
        if (!message.empty()) ui::ShowMessage(kit, message, 1);
        break;
      }
      if (out.fromCode.empty() && p == fromPrefix) {
        out.fromCode = c;
        out.fromName = m;
        if (!out.toCode.empty()) {
          out.found = true;
          break;
        }
      }
      if (out.toCode.empty() && p == toPrefix) {
        out.toCode = std::move(c);
        out.toName = std::move(m);
        if (!out.fromCode.empty()) {
          out.found = true;
          break;
        }
      }
      if (++counter % 10 == 0) ui::ShowProgress(kit, counter * 0.5f / 200);
    }
    AddStats(stats, file);
  }
  if (out.fromCode > out.toCode) std::swap(out.fromCode, out.toCode);
  return out;
}

std::optional<float> LookupExchangeRate(ui::Kit& kit, std::string_view fromCode,
                                        std::string_view toCode, LookupStats* stats) {
  std::optional<float> charge;
  {
    SectionFile file("MTRX619.DAT");
    const float n = file.ReadNumber();
    const std::string codes = file.ReadLine();

    int row = 0;
    int position = 1;
    for (int i = 1; i <= n && position > 0; ++i) {
      NextFieldResult f = NextField(codes, position);
      position = f.next;
      if (f.field == fromCode) row = i;
      if (row) break;
    }

    std::string line;
    bool matched = false;
    for (int j = 1; row && j <= n && !file.AtEnd(); ++j) {
      line = file.ReadLine();
      if (j >= row && NextField(line, 1).field == toCode) {
        matched = true;
        break;
      }
      ui::ShowProgress(kit, -0.002f);
    }

    if (matched) {
      // Field `row` of the line, field 0 being the code. A row too short to hold it is
      // not available rather than a charge of nothing.
      NextFieldResult f = NextField(line, 1);
      for (int k = 1; k <= row && f.next > 0; ++k) {
        f = NextField(line, f.next);
        if (k == row) charge = platform::NumericValue(f.field);
      }
    }
    AddStats(stats, file);
  }
  if (!charge) ShowNotAvailable(kit);
  return charge;
}

LocalTariff LookupLocalTariff(ui::Kit& kit, std::string_view sectionName, float firstMinuteCharge,
                              LookupStats* stats) {
  LocalTariff out;
  SectionFile file("RATES619.DAT");
  auto header = FindSection(kit, file, sectionName);
  if (header) {
    out.fields = std::move(*header);
    out.effectiveDate = FieldAt(out.fields, 1);
    out.periodKey = FieldAt(out.fields, 2);
    const float n = file.ReadNumber();
    for (int i = 1; i <= n && !file.AtEnd(); ++i) {
      const float k = file.ReadNumber();
      const float a = file.ReadNumber();
      if (k == firstMinuteCharge) {
        out.additionalCharge = a;
        out.found = true;
        break;
      }
      ui::ShowProgress(kit, -0.002f);
    }
  }
  AddStats(stats, file);
  if (header && !out.found) ShowNotAvailable(kit);
  return out;
}

}  // namespace refdata
