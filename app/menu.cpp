#include "app/menu.h"

namespace tachlyn {

void Menu::ApplyLanguage() {}
void Menu::English1Click() {}
void Menu::German1Click() {}
void Menu::erminatebothLFSandTachlyn1Click() {}
void Menu::erminateonlyTachlyn1Click() {}
void Menu::StartLFSatTachlynstart1Click() {}
void Menu::StartonlyTachlyn1Click() {}

}  // namespace tachlyn
