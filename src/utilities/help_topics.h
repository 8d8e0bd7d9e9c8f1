#pragma once
// Help on telecommunications terms and services, from the section file HELP.DAT: one
// section per topic, header "** NAME,description", its lines shown 20 to a page, a line
// beginning with "- " starting a new page.
#include <string>
#include <vector>

#include "refdata/reference_files.h"
#include "ui/kit.h"

namespace utilities {

inline constexpr const char* kHelpFile = refdata::FileName(refdata::ReferenceFile::kHelp);
// The topic menu holds at most this many names; later sections are not offered.
inline constexpr std::size_t kMaxHelpTopics = 105;

// The topic list, gathered from HELP.DAT at the first call in a run and kept.
struct HelpTopics {
  std::vector<std::string> names;
};

// The section names of a help file in file order, at most kMaxHelpTopics of them.
std::vector<std::string> ReadHelpTopics(const std::string& fileName);

// The topic menu; a chosen topic is shown page by page, then the menu again until the
// user leaves it.
void ShowHelpTopics(ui::Kit& kit, HelpTopics& topics);

}  // namespace utilities
