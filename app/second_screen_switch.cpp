#include "app/second_screen_switch.h"

#include "app/second_screen_links.h"
#include "app/settings_save.h"
#include "app/texts.h"
#include "dashboard/web/request_decision.h"

namespace tachlyn {
namespace {

std::string Joined(std::string_view a, std::string_view b) {
  return std::string(a) + " " + std::string(b);
}

}  // namespace

void SecondScreenSwitch::StartUp() {
  SecondScreenSettings& settings = context_.state.settings.SecondScreen;
  if (!settings.UnusablePort.empty()) {
    const int language = context_.language();
    context_.ports.dialogs.ReportError(
        Joined(SecondScreenBadPortText.For(language), "\"" + settings.UnusablePort + "\".") + " " +
        Joined(SecondScreenPortUsedText.For(language), std::to_string(settings.Port) + "."));
    settings.UnusablePort.clear();
  }
  if (!settings.On) return;
  // A token is made here only for a file edited by hand; the links tell the user the new one.
  const bool new_token = MakeTokenIfNeeded();
  if (Serve() && new_token) ShowLinks();
}

void SecondScreenSwitch::Secondscreen1Click() {
  SecondScreenSettings& settings = context_.state.settings.SecondScreen;
  if (context_.ticks.IsTicked(MenuItem::Secondscreen1)) {
    Stop();
    settings.On = false;
  } else {
    MakeTokenIfNeeded();
    settings.On = Serve();
  }
  Save();
  if (settings.On) ShowLinks();
}

void SecondScreenSwitch::Stop() {
  context_.ports.second_screen.Stop();
  context_.ticks.Untick(MenuItem::Secondscreen1);
}

bool SecondScreenSwitch::MakeTokenIfNeeded() {
  std::string& token = context_.state.settings.SecondScreen.Token;
  // A token the program did not make (a short word typed into the file) would guard the strip
  // with less than 128 bits: it is replaced like a missing one.
  if (web::IsToken(token)) return false;
  token = TokenFrom(context_.ports.second_screen.RandomBytes());
  return true;
}

bool SecondScreenSwitch::Serve() {
  const SecondScreenSettings& settings = context_.state.settings.SecondScreen;
  const Status started =
      context_.ports.second_screen.Start(settings.Address, settings.Port, settings.Token);
  if (!started.ok()) {
    // Told as a port of the listener is, after the item's caption.
    context_.ports.dialogs.ReportError(
        std::string(CaptionOf(MenuItem::Secondscreen1).For(context_.language())) + ": " +
        started.error());
    return false;
  }
  context_.ticks.Tick(MenuItem::Secondscreen1);
  return true;
}

void SecondScreenSwitch::ShowLinks() {
  const SecondScreenSettings& settings = context_.state.settings.SecondScreen;
  SecondScreen& second_screen = context_.ports.second_screen;
  const int language = context_.language();
  std::string text(SecondScreenLinksText.For(language));
  // Where the firewall keeps other devices out, or will unless someone allows it, the window says
  // so and how an administrator lets them in.
  switch (second_screen.FirewallCheck()) {
    case Firewall::Open:
      break;
    case Firewall::NoRule:
      text += "\n\n" + std::string(SecondScreenFirewallText.For(language)) + " " +
              std::string(SecondScreenFirewallAllowText.For(language));
      break;
    case Firewall::Blocks:
      text += "\n\n" + std::string(SecondScreenFirewallBlocksText.For(language)) + " " +
              std::string(SecondScreenFirewallAllowText.For(language));
      break;
  }
  second_screen.ShowLinks(text, SecondScreenLinks(second_screen.LocalAddresses(), settings.Address,
                                                  settings.Port, settings.Token));
}

void SecondScreenSwitch::Save() {
  const std::string path = SettingsPathOf(context_);
  if (const Status saved = SaveSettingsNow(context_, path); !saved.ok()) {
    TellFailedSave(context_, path, saved.error(), true);
  }
}

}  // namespace tachlyn
