/*
 * Offers the topics of the help file in a menu and shows the chosen one as pages of text. The
 * names are kept in the caller's HelpTopics, while the file is opened again for each choice and
 * searched by name.
 */
#include "utilities/help_topics.h"

#include "dialogs/not_available.h"
#include "dialogs/progress_bar.h"
#include "refdata/section_file.h"
#include "ui/menu.h"
#include "ui/message.h"
#include "ui/text_pages.h"

namespace utilities {

std::vector<std::string> ReadHelpTopics(const std::string& fileName) {
  std::vector<std::string> names;
  refdata::ListSections(fileName, names);
  if (names.size() > kMaxHelpTopics) names.resize(kMaxHelpTopics);
  return names;
}

void ShowHelpTopics(ui::Kit& kit, HelpTopics& topics) {
  // A file that gave no names is read again at the next call.
  if (topics.names.empty()) {
    ui::ShowMessage(kit, "Gathering help menu info...", ui::MessageMode::kShow);
    topics.names = ReadHelpTopics(kHelpFile);
  }
  for (;;) {
    int choice = ui::RunMenu(kit, "HELP TOPICS", topics.names, static_cast<int>(topics.names.size()));
    if (choice < 0) return;
    refdata::SectionFile file(kHelpFile);
    auto fields = refdata::FindSection(file, topics.names[static_cast<std::size_t>(choice)], dialogs::ProgressBar(kit));
    if (!fields) {
      // The file was changed under the running program.
      dialogs::ShowNotAvailable(kit);
      continue;
    }
    // A header without a comma has one field and gets an empty description.
    std::string description = fields->size() > 1 ? (*fields)[1] : "";
    ui::ShowTextPages(kit, "HELP info for:  " + (*fields)[0] + ".  " + description, file.Lines());
  }
}

}  // namespace utilities
