// tachlyn-headless: runs the real core with a recording view and scripted ports, from a script
// of events (a file named on the command line, or standard input).
#include <fstream>
#include <iostream>
#include <string>
#include <string_view>

#include "headless/script.h"

int main(int argc, char** argv) {
  std::string folder = "./";
  std::string script_path;
  for (int i = 1; i < argc; ++i) {
    const std::string_view arg = argv[i];
    if (arg == "--dir" && i + 1 < argc) {
      folder = argv[++i];
      // The folder is kept with a closing slash, like the default "./": `--dir /tmp/x` gives
      // "/tmp/x/".
      if (folder.empty() || folder.back() != '/') folder += '/';
    } else if (arg == "--help" || arg == "-h") {
      std::cout << "usage: tachlyn-headless [--dir FOLDER] [SCRIPT]\n"
                   "Runs the dashboard's core on a script of events; FOLDER stands for the\n"
                   "executable's folder, where Tachlyn.ini lives.\n";
      return 0;
    } else if (script_path.empty()) {
      script_path = arg;
    } else {
      std::cerr << "tachlyn-headless: unexpected argument '" << arg << "'\n";
      return 2;
    }
  }

  tachlyn::HeadlessCore core;
  // Set before the script runs, because a `start` event creates the form and the core may then
  // look in its folder.
  core.environment.folder = folder;
  tachlyn::Status ran = tachlyn::Status::Ok();
  if (script_path.empty()) {
    ran = tachlyn::RunScript(std::cin, core, std::cout);
  } else {
    std::ifstream script(script_path);
    if (!script) {
      std::cerr << "tachlyn-headless: cannot open '" << script_path << "'\n";
      return 2;
    }
    ran = tachlyn::RunScript(script, core, std::cout);
  }
  // Exit code 1 means a bad line in the script; 2 is kept for a wrong command line or a script
  // that cannot be opened. What `dump` events printed before the bad line has already gone to
  // standard output.
  if (!ran.ok()) {
    std::cerr << "tachlyn-headless: " << ran.error() << '\n';
    return 1;
  }
  return 0;
}
