/*
 * Handles clicks on the language, start and quit items: each ticks its item and stores the choice
 * in the settings. The language and quit handlers then set the captions again.
 */
#include "app/menu.h"

#include "app/texts.h"

namespace tachlyn {

void Menu::ApplyLanguage() {
  const int language = context_.language();
  for (const MenuCaption& entry : MenuCaptions) {
    context_.view().SetMenuCaption(entry.item, entry.caption.For(language));
  }
  // Comes last, so that a caption set for Quit1 in the loop cannot replace this one.
  ShowQuitCaption();
}

void Menu::ShowQuitCaption() {
  const MenuItem ticked = context_.ticks.IsTicked(MenuItem::erminatebothLFSandTachlyn1)
                              ? MenuItem::erminatebothLFSandTachlyn1
                              : MenuItem::erminateonlyTachlyn1;
  context_.view().SetMenuCaption(MenuItem::Quit1, CaptionOf(ticked).For(context_.language()));
}

void Menu::English1Click() {
  context_.ticks.Tick(MenuItem::English1);
  context_.state.settings.Language = 1;
  ApplyLanguage();
}

void Menu::German1Click() {
  context_.ticks.Tick(MenuItem::German1);
  context_.state.settings.Language = 2;
  ApplyLanguage();
}

void Menu::erminatebothLFSandTachlyn1Click() {
  // The tick must come before ApplyLanguage, since ShowQuitCaption goes by the tick and not by the
  // setting; otherwise Quit1 would keep the caption of the earlier choice.
  context_.ticks.Tick(MenuItem::erminatebothLFSandTachlyn1);
  context_.state.settings.QuitLfsWithDisplay = true;
  ApplyLanguage();
}

void Menu::erminateonlyTachlyn1Click() {
  context_.ticks.Tick(MenuItem::erminateonlyTachlyn1);
  context_.state.settings.QuitLfsWithDisplay = false;
  ApplyLanguage();
}

void Menu::StartLFSatTachlynstart1Click() {
  context_.ticks.Tick(MenuItem::StartLFSatTachlynstart1);
  context_.state.settings.LoadLfsAtStart = true;
}

void Menu::StartonlyTachlyn1Click() {
  context_.ticks.Tick(MenuItem::StartonlyTachlyn1);
  context_.state.settings.LoadLfsAtStart = false;
}

}  // namespace tachlyn
