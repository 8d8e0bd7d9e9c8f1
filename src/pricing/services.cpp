#include "pricing/services.h"

#include <cmath>

#include "platform/text.h"
#include "rates/dates.h"
#include "rates/rate_display.h"
#include "rates/rate_schedule.h"
#include "rates/tariff_lookup.h"
#include "refdata/fields.h"
#include "refdata/not_available.h"
#include "refdata/record_file.h"
#include "ui/menu.h"
#include "ui/primitives.h"

namespace pricing {
namespace {

rates::RateIndexRecord IndexRecord(refdata::RecordFile& file, std::int64_t record) {
  return rates::ParseIndexRecord(file.Read(record));
}

bool BeginsWithAny(const std::string& text, const std::vector<std::string>& words) {
  for (const std::string& w : words)
    if (text.rfind(w, 0) == 0) return true;
  return false;
}

}  // namespace

bool WholeNumberIn(float value, float low, float high) {
  return std::isfinite(value) && value >= low && value <= high && value == std::floor(value);
}

int ServiceCount(const std::string& fileName) {
  refdata::RecordFile file(fileName, rates::kRateRecordLength);
  const std::int64_t n =
      refdata::WholeNumber(platform::NumericValue(refdata::NextField(IndexRecord(file, 1).textArea, 1).field));
  // Never more services than the file has records for.
  return static_cast<int>(std::min<std::int64_t>(n, file.RecordCount()));
}

ServiceList OfferedServices(const std::string& fileName, int count, bool localCaller) {
  ServiceList list;
  refdata::RecordFile file(fileName, rates::kRateRecordLength);
  for (std::int64_t i = 1; i <= count && i + 1 <= file.RecordCount(); ++i) {
    const std::string text = IndexRecord(file, i + 1).textArea;
    const refdata::NextFieldResult name = refdata::NextField(text, 1);
    const std::string mark = name.next > 0 ? refdata::NextField(text, name.next).field : "";
    if (localCaller || mark == "*") {
      list.names.push_back(name.field);
      list.records.push_back(static_cast<int>(i + 1));
    }
  }
  list.listedCount = static_cast<int>(list.names.size());
  list.servicesInFile = count;
  return list;
}

std::optional<ServiceHeader> ReadServiceHeader(const std::string& fileName, int indexRecord, const std::string& name,
                                               int maxColumn, const std::vector<std::string>& noNoteWords) {
  refdata::RecordFile file(fileName, rates::kRateRecordLength);
  const float first = IndexRecord(file, indexRecord).a;
  if (!WholeNumberIn(first, 1, static_cast<float>(file.RecordCount() - 1))) return std::nullopt;
  const std::int64_t f = static_cast<std::int64_t>(first);
  const std::vector<std::string> fields = refdata::SplitFields(IndexRecord(file, f).textArea);
  ServiceHeader h;
  h.name = name;
  h.effectiveDate = rates::FormatLongDate(refdata::FieldAt(fields, 0));
  const float column = platform::NumericValue(refdata::FieldAt(fields, 1));
  h.firstSeconds = platform::NumericValue(refdata::FieldAt(fields, 2));
  h.additionalSeconds = platform::NumericValue(refdata::FieldAt(fields, 3));
  h.periodKey = refdata::FieldAt(fields, 4);
  h.note = platform::TrimBlanks(IndexRecord(file, f + 1).textArea);
  if (BeginsWithAny(h.note, noNoteWords)) h.note = "";
  // The display divides by the additional period and indexes the place record by column.
  if (!WholeNumberIn(column, 1, static_cast<float>(maxColumn))) return std::nullopt;
  if (!std::isfinite(h.firstSeconds) || h.firstSeconds < 0) return std::nullopt;
  if (!std::isfinite(h.additionalSeconds) || !(h.additionalSeconds > 0)) return std::nullopt;
  h.column = static_cast<int>(column);
  return h;
}

void GatherServices(ui::Kit& kit, const std::string& message, const std::string& file, int localFlag,
                    ServiceList& list, bool keepCount) {
  ui::ShowMessage(kit, message, ui::kMessageShow);
  ui::ShowProgress(kit, 0);
  const int count = keepCount && list.servicesInFile > 0 ? list.servicesInFile : ServiceCount(file);
  list = OfferedServices(file, count, localFlag == 1);
  list.builtFor = localFlag;
  // The bar reaches i / N after index record i: full once the index has been read.
  if (count > 0) ui::ShowProgress(kit, 1);
}

std::optional<rates::RateRequest> ServiceRequest(ui::Kit& kit, const ServiceHeader& header, const std::string& rateFile,
                                                 const std::string& rowKey, float miles,
                                                 const std::string& periodKey, rates::PeriodText& periodText) {
  const std::optional<rates::RowRates> found = rates::LookupRates(kit, rateFile, header.name, rowKey, miles);
  if (!found) return std::nullopt;
  if (!rates::LoadPeriodText(kit, periodKey, periodText)) return std::nullopt;
  rates::RateRequest r;
  r.carrierName = header.name;
  r.periodText = periodText;
  r.firstPeriodSeconds = header.firstSeconds;
  r.additionalPeriodSeconds = header.additionalSeconds;
  // Hundredths of a cent to cents per minute.
  for (std::size_t i = 0; i < 6; ++i) r.rates[i] = (*found)[i] / 100;
  r.effectiveDate = header.effectiveDate;
  r.noteLine = header.note;
  return r;
}

void ApplyEnds(rates::RateRequest& request, const CallEnds& ends) {
  request.fromLine = ends.fromLine;
  request.toLine = ends.toLine;
  request.zoneOffsetHours = ends.zoneOffsetHours;
}

void RunServiceLoop(ui::Kit& kit, rates::AnswerSource& source,
                    const ServiceList& list, const FrontEnd& frontEnd, rates::RatesSession& session) {
  const bool playback = source.Playback();
  const float lastChoice = static_cast<float>(list.listedCount - 1);
  for (;;) {
    std::optional<float> choice = source.Answer(
        1,
        [&]() -> std::optional<float> {
          const int c = ui::RunMenu(kit, frontEnd.menuTitle, list.names, list.listedCount);
          if (c < 0) return std::nullopt;
          return static_cast<float>(c);
        },
        [&](float c) { return WholeNumberIn(c, 0, lastChoice); });
    if (!choice) {
      // A recorded choice that the current list does not hold.
      if (playback) refdata::ShowNotAvailable(kit);
      return;
    }
    const std::size_t index = static_cast<std::size_t>(*choice);
    std::optional<ServiceHeader> header = frontEnd.header(list.records[index], list.names[index]);
    if (!header) {
      refdata::ShowNotAvailable(kit);
      if (playback) return;
      continue;
    }
    for (;;) {
      std::optional<float> record =
          source.Answer(2, [&] { return frontEnd.askPlace(*header); }, frontEnd.placeExists);
      if (!record) {
        if (playback) {
          refdata::ShowNotAvailable(kit);
          return;
        }
        break;  // an empty answer: the services menu again
      }
      std::optional<rates::RateRequest> request = frontEnd.price(*header, static_cast<std::int64_t>(*record));
      if (request) rates::RateDisplay(kit, *request, session);
      // The recorded answers would only fail again: playback ends after one pass.
      if (playback) return;
    }
  }
}

}  // namespace pricing
