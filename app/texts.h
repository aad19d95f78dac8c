// The program frame's bilingual texts: the popup menu's captions, the start-up messages, the
// message of a failed save and the report of a simulator run as administrator.
#pragma once

#include <array>
#include <string_view>

#include "core/bilingual.h"
#include "core/components.h"

namespace tachlyn {

struct MenuCaption {
  MenuItem item;
  Bilingual caption;
};

// Every captioned menu item; English1, German1 and the sizes in percent read the same in both
// languages. Quit1 has no caption of its own: it shows the caption of the ticked quit setting.
inline constexpr std::array<MenuCaption, 23> MenuCaptions = {{
    {MenuItem::StartconnectiontoLFS1, {"Start connection to LFS", "Verbindung zu LFS aufbauen"}},
    {MenuItem::Rearangedisplay1, {"Rearange display", "Fenster neu anordnen"}},
    {MenuItem::Size1, {"Size", "Größe"}},
    {MenuItem::SizeAuto1, {"Auto (the screen's scale)", "Automatisch (wie der Bildschirm)"}},
    {MenuItem::Size100percent1, {"100 %", "100 %"}},
    {MenuItem::Size125percent1, {"125 %", "125 %"}},
    {MenuItem::Size150percent1, {"150 %", "150 %"}},
    {MenuItem::Size200percent1, {"200 %", "200 %"}},
    {MenuItem::Secondscreen1, {"Second screen", "Zweiter Bildschirm"}},
    {MenuItem::LEDline1, {"RPM led behavior", "Schalt-LED-Anzeige anpassen"}},
    {MenuItem::SpracheLanguage1, {"Language/Sprache", "Sprache/Language"}},
    {MenuItem::Startsettings1, {"Start settings", "Start-Einstellungen"}},
    {MenuItem::Quitsettings1, {"Quit settings", "Beenden-Einstellungen"}},
    {MenuItem::logarithmically1, {"logarithmically", "logarithmischer Verlauf"}},
    {MenuItem::linear1, {"linear1", "linearer Verlauf 1"}},
    {MenuItem::linear21, {"linear2", "linearer Verlauf 2"}},
    {MenuItem::StartLFSatTachlynstart1,
     {"Load LFS at Tachlyn start", "LFS wird automatisch mit Tachlyn gestartet"}},
    {MenuItem::StartonlyTachlyn1,
     {"Do not load LFS at Tachlyn start", "LFS wird nicht automatisch gestartet"}},
    {MenuItem::Preventscreensaver1, {"Prevent screensaver", "Screensaver unterdrücken"}},
    {MenuItem::erminatebothLFSandTachlyn1,
     {"Quit both Tachlyn and LFS", "Tachlyn und LFS beenden"}},
    {MenuItem::erminateonlyTachlyn1, {"Quit only Tachlyn", "Tachlyn beenden"}},
    {MenuItem::English1, {"English", "English"}},
    {MenuItem::German1, {"Deutsch", "Deutsch"}},
}};

[[nodiscard]] constexpr Bilingual CaptionOf(MenuItem item) {
  for (const MenuCaption& entry : MenuCaptions) {
    if (entry.item == item) return entry.caption;
  }
  return {};
}

// Shown before any language is known, so it holds both.
inline constexpr std::string_view FirstStartText =
    "You are starting Tachlyn the first time. If you want me to show all information in English, "
    "press <Yes>, otherwise press <No>!\r\n\r\n"
    "Du startest Tachlyn zum ersten Mal. Wenn alle Anzeigen auf Englisch ausgegeben werden "
    "sollen, drücke bitte <Ja>. Bevorzugst Du dt. Ausgaben, drücke bitte <Nein>!";

inline constexpr Bilingual PathNeededText = {
    "In order to establish communication to LFS, I need to know the complete path to LFS. Unless "
    "you do not change this path, this ha to be done only once!",
    "Damit das Display Verbindung zu LFS aufnehmen kann, benötigt es den kompletten LFS-Pfad! "
    "Solange sich an diesem Pfad nichts ändert, muss diese Eingabe nur einmal vorgenommen "
    "werden!"};

inline constexpr Bilingual SearchLfsExeText = {"Please search your lfs.exe!",
                                               "Bitte suche Deine LFS.exe!"};

inline constexpr Bilingual InvalidPathText = {
    "You have not entered a valid path to lfs.exe. Tachlyn will quit now.",
    "Dies ist kein gültiger Pfad zu LFS.exe! Tachlyn wird nun beendet!"};

// Told once before the program ends when Tachlyn.ini could not be written; the path and the
// reason follow it.
inline constexpr Bilingual SaveFailedText = {
    "The settings of this run could not be saved to this file:",
    "Die Einstellungen dieser Sitzung konnten nicht in dieser Datei gespeichert werden:"};

// Told on standard error at start, before any language is known, when the window runs as a
// native Wayland window.
inline constexpr Bilingual CannotDockText = {
    "Tachlyn runs as a Wayland window here, and a Wayland window cannot place itself: the strip "
    "cannot dock at the bottom of the screen and the window of LFS is not arranged. Start Tachlyn "
    "with XWayland (QT_QPA_PLATFORM=xcb) to have both.",
    "Tachlyn läuft hier als Wayland-Fenster, und ein Wayland-Fenster kann sich nicht selbst "
    "platzieren: Die Leiste kann nicht am unteren Bildschirmrand andocken und das Fenster von LFS "
    "wird nicht angeordnet. Starte Tachlyn mit XWayland (QT_QPA_PLATFORM=xcb), um beides zu "
    "haben."};

// Reported once a run when the simulator runs as administrator: this program, without those
// rights, could not start it, its window could not be arranged, or its light key did not reach
// it.
inline constexpr Bilingual SimulatorElevatedText = {
    "LFS runs with administrator rights, and Tachlyn without them can neither start it, move its "
    "window nor send it keys. Start Tachlyn as administrator too, or start LFS without "
    "administrator rights.",
    "LFS läuft mit Administratorrechten, und Tachlyn kann es ohne diese Rechte weder starten, "
    "sein Fenster verschieben noch ihm Tasten schicken. Starte Tachlyn ebenfalls als "
    "Administrator, oder starte LFS ohne Administratorrechte."};

// Reported when lfs.exe, a Windows program, is to be started on Linux and wine is not on the
// PATH; the strip runs without the simulator.
inline constexpr Bilingual WineMissingText = {
    "LFS.exe is a Windows program, and wine, which runs it on Linux, was not found. Install wine "
    "(on Debian: apt install wine) and start Tachlyn again, or start LFS yourself.",
    "LFS.exe ist ein Windows-Programm, und wine, das es unter Linux ausführt, wurde nicht "
    "gefunden. Installiere wine (unter Debian: apt install wine) und starte Tachlyn erneut, oder "
    "starte LFS selbst."};

// Reported when wine ended at once instead of showing the simulator's window.
inline constexpr Bilingual WineFailedText = {
    "wine could not start LFS.exe: it ended at once. Start LFS with wine in a terminal to see why.",
    "wine konnte LFS.exe nicht starten: es hat sich sofort beendet. Starte LFS mit wine in einem "
    "Terminal, um den Grund zu sehen."};

// Above the links of the second screen when it has been switched on.
inline constexpr Bilingual SecondScreenLinksText = {
    "The strip can now be seen in a browser on a phone, tablet or computer in the same network. "
    "Open one of these addresses there, or scan the QR code of the first one with the phone's "
    "camera:",
    "Die Leiste ist jetzt in einem Browser auf einem Handy, Tablet oder Computer im selben "
    "Netzwerk zu sehen. Öffne dort eine dieser Adressen oder scanne den QR-Code der ersten mit "
    "der Kamera des Handys:"};

// Added to that text where Windows' firewall has no rule for the program yet.
inline constexpr Bilingual SecondScreenFirewallText = {
    "The first time, Windows asks whether Tachlyn may be reached from the network: allow it for "
    "private networks.",
    "Beim ersten Mal fragt Windows, ob Tachlyn aus dem Netzwerk erreichbar sein darf: Erlaube es "
    "für private Netzwerke."};
// Added in its place where Windows' firewall keeps other devices out.
inline constexpr Bilingual SecondScreenFirewallBlocksText = {
    "Windows' firewall keeps other devices from reaching Tachlyn: these addresses open on this "
    "computer only.",
    "Die Firewall von Windows lässt andere Geräte nicht zu Tachlyn durch: Diese Adressen öffnen "
    "sich nur auf diesem Computer."};
// After either: how an administrator lets other devices in (a user without administrator rights
// is not asked, and Windows blocks the program for them without a word).
inline constexpr Bilingual SecondScreenFirewallAllowText = {
    "Without administrator rights, ask an administrator to open Windows Security, \"Firewall & "
    "network protection\", \"Allow an app through firewall\", \"Change settings\" and tick "
    "\"Private\" for Tachlyn (\"Allow another app...\" adds it when it is not listed).",
    "Ohne Administratorrechte bitte einen Administrator, in der Windows-Sicherheit "
    "\"Firewall- & Netzwerkschutz\", \"App durch Firewall zulassen\", \"Einstellungen ändern\" "
    "zu öffnen und bei Tachlyn \"Privat\" anzukreuzen (\"Andere App zulassen...\" fügt es hinzu, "
    "wenn es fehlt)."};

// Told at start when Port in [Second screen] of Tachlyn.ini is no port number; the stored value
// and the port used instead follow.
inline constexpr Bilingual SecondScreenBadPortText = {
    "Tachlyn.ini: Port in [Second screen] must be a number from 1 to 65535, not",
    "Tachlyn.ini: Port in [Second screen] muss eine Zahl von 1 bis 65535 sein, nicht"};
inline constexpr Bilingual SecondScreenPortUsedText = {"Tachlyn uses port",
                                                       "Tachlyn verwendet Port"};

// Shown by Windows beside the program while it closes at a log-off or shutdown.
inline constexpr Bilingual SessionEndReasonText = {
    "Tachlyn is closing LFS and saving its settings.",
    "Tachlyn beendet LFS und speichert seine Einstellungen."};

}  // namespace tachlyn
