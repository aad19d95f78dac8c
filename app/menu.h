// The bilingual captions of the popup menu and the handlers of its language, start and quit
// settings.
#pragma once

#include "core/context.h"

namespace tachlyn {

class Menu {
 public:
  explicit Menu(Context& context) : context_(context) {}

  // Every caption for the current Language, then Quit1's caption after the ticked quit item.
  void ApplyLanguage();
  // Quit1 shows the caption of the ticked quit item, so that it says what quitting will do.
  void ShowQuitCaption();

  void English1Click();
  void German1Click();
  void erminatebothLFSandTachlyn1Click();
  void erminateonlyTachlyn1Click();
  void StartLFSatTachlynstart1Click();
  void StartonlyTachlyn1Click();

 private:
  Context& context_;
};

}  // namespace tachlyn
