/*
 * Cuts one comma-separated line into fields. NextFieldIn scans from a 1-based position and returns
 * a view, NextField copies that view into a string, and SplitFields follows each returned `next`
 * until it is 0.
 */
#include "refdata/fields.h"

namespace refdata {

FieldIn NextFieldIn(std::string_view line, int position) {
  FieldIn out;
  const int length = static_cast<int>(line.size());
  const int last = platform::LastNonBlank(line);
  int start = position;
  if (position == 1 && last >= 4 && line.substr(0, 3) == "** ") start = 4;
  if (start < 1 || start > length) return out;

  int p = start;
  while (p <= length && line[p - 1] == ' ') ++p;
  if (p > length) return out;

  int comma = 0;  // position of the separating comma, 0 when none
  if (line[p - 1] == '"') {
    std::size_t q = line.find('"', static_cast<std::size_t>(p));
    if (q != std::string_view::npos) {
      // `p` counts from 1, so as an index it is already the character after the opening quote: for
      // "A,B",5 p is 1, q is 4, and three characters are taken.
      out.field = line.substr(p, q - p);
      std::size_t c = line.find(',', q);
      if (c != std::string_view::npos) comma = static_cast<int>(c) + 1;
    } else if (last > p) {
      // A lone quote at the end leaves the field empty; no comma is sought, so the list ends here.
      out.field = line.substr(p, last - p);
    }
  } else {
    std::size_t c = line.find(',', static_cast<std::size_t>(p - 1));
    if (c != std::string_view::npos) {
      comma = static_cast<int>(c) + 1;
      out.field = line.substr(p - 1, comma - p);
    } else {
      out.field = line.substr(p - 1, last - p + 1);
    }
  }
  // `next` lies beyond `position`, so SplitFields' loop must end.
  if (comma > 0 && comma < last) out.next = comma + 1;
  return out;
}

NextFieldResult NextField(std::string_view line, int position) {
  const FieldIn in = NextFieldIn(line, position);
  return {std::string(in.field), in.next};
}

std::vector<std::string> SplitFields(std::string_view line) {
  std::vector<std::string> fields;
  int position = 1;
  do {
    NextFieldResult r = NextField(line, position);
    fields.push_back(std::move(r.field));
    position = r.next;
  } while (position > 0);
  return fields;
}

std::string FieldAt(const std::vector<std::string>& fields, std::size_t k) {
  return k < fields.size() ? fields[k] : std::string();
}

}  // namespace refdata
