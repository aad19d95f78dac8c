/*
 * Saves the current settings through the environment's file access and tells the user of a
 * failure; callers get the path first and pass the same one to the save and to the report.
 */
#include "app/settings_save.h"

#include "app/settings_file.h"
#include "app/texts.h"

namespace tachlyn {

std::string SettingsPathOf(const Context& context) {
  return SettingsFilePath(context.ports.environment.SettingsFolder());
}

Status SaveSettingsNow(const Context& context, const std::string& path) {
  Environment& environment = context.ports.environment;
  // ImageDsTag equal to 1 is what gets stored as "Always on". The writer holds a reference to the
  // environment, which outlives this call.
  return SaveSettings(
      path, context.state.settings, context.state.ImageDsTag == 1, environment.FileCodePage(),
      [&environment](const std::string& file, std::string_view text, FileReaders readers) {
        return environment.SaveFile(file, text, readers);
      });
}

void TellFailedSave(const Context& context, const std::string& path, const std::string& reason,
                    bool box) {
  const std::string text(SaveFailedText.For(context.language()));
  context.ports.environment.WriteStandardError("tachlyn: " + text + " " + path + " (" + reason +
                                               ")");
  // Standard error gets the failure in either case; the dialog is added only when the caller asks
  // for it.
  if (box) context.ports.dialogs.Inform(text + "\n" + path + "\n" + reason, Buttons::Ok);
}

}  // namespace tachlyn
