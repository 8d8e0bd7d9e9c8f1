#pragma once
// The service index and headers of the long-distance and international rate files, read
// without a screen: which services a caller is offered, and what a service's header
// records say.
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "rates/rate_schedule.h"

namespace quotes {

// The services offered to the caller: names with the record of their index entry, in
// file order. Kept for the run, one per kind, and rebuilt as each front end says.
struct ServiceList {
  std::vector<std::string> names;
  std::vector<int> records;
  bool builtFor = false;   // the local exchange flag the list was built for
  int servicesInFile = 0;  // N of the rate file as last read (0: never read)
  // 0: not built yet, or the last build offered nothing.
  int ListedCount() const { return static_cast<int>(names.size()); }
};

// The run-long lists of the three kinds, owned by the shell.
struct ServiceLists {
  ServiceList residential;
  ServiceList business;
  ServiceList international;
};

// The rate files that a run reads, each opened and its index read once, then shared by
// every lookup of the run. A file stays open while the set lives.
class RateFiles {
 public:
  rates::RateIndex& Index(const std::string& file);
  // rates::FindRates on the file's index, each service's rows read once for the run and
  // kept (their keys, bounds and rates), so that a run pricing many places reads no row
  // twice.
  std::optional<rates::RowRates> FindRates(const std::string& file, const std::string& serviceName,
                                           const std::string& rowKey, float rowValue);

 private:
  struct Row {
    std::string key;
    float bound = 0;
    rates::RowRates rates;
  };
  struct Open {
    std::unique_ptr<rates::RateIndex> index;
    std::map<std::string, std::optional<std::vector<Row>>, std::less<>> services;  // nothing: not in the index
  };
  Open& OpenFile(const std::string& file);
  std::map<std::string, Open, std::less<>> open_;
};

// N, the number of services in record 1 of a rate file; 0 when it is not a whole number
// above 0.
int ServiceCount(const std::string& file);
int ServiceCount(rates::RateIndex& index);

// The services of the index records 2..count+1 (never past the file's end) offered to
// this caller: a mark of "*" for everyone, anything else only for a local caller.
ServiceList OfferedServices(const std::string& file, int count, bool localCaller);
ServiceList OfferedServices(rates::RateIndex& index, int count, bool localCaller);

// A service's header: the first header record (F, from its index entry) and the note
// line after it.
struct ServiceHeader {
  std::string name;
  std::string effectiveDate;  // written out ("July 1, 1989")
  int column = 0;             // the place record's column holding the service's row key
  float firstSeconds = 0;
  float additionalSeconds = 0;
  std::string periodKey;
  std::string note;           // "" when it begins with one of the no-note words
};
// Nothing when the index entry points past the file's end, the column is not a whole
// number from 1 to maxColumn, or the billing periods do not read as lengths (the
// additional one must be above 0).
std::optional<ServiceHeader> ReadServiceHeader(const std::string& file, int indexRecord, const std::string& name,
                                               int maxColumn, const std::vector<std::string>& noNoteWords);
std::optional<ServiceHeader> ReadServiceHeader(rates::RateIndex& index, int indexRecord, const std::string& name,
                                               int maxColumn, const std::vector<std::string>& noNoteWords);

// What a request says of the two ends of the call.
struct CallEnds {
  std::string fromLine, toLine;
  float zoneOffsetHours = 0;  // from the record files
  std::string zoneName;       // of the called place, from ZONES.DAT; "" for none
};

}  // namespace quotes
