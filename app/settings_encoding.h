// The encoding of the texts in the settings file. The program holds its texts in UTF-8; a file
// may have been written by the original Windows program in the ANSI code page, or by this one in
// UTF-8, so each value is read as whichever of the two it is.
#pragma once

#include <string>
#include <string_view>

#include "core/code_page.h"

namespace tachlyn {

// A stored value in UTF-8: the value itself when it is valid UTF-8, otherwise read in the
// system's code page.
std::string TextFromFile(std::string_view stored, const CodePage& code_page);
// A UTF-8 text as it is stored: in the system's code page, or in UTF-8 when that code page cannot
// hold it whole, so that no character is lost.
std::string TextForFile(std::string_view utf8, const CodePage& code_page);

}  // namespace tachlyn
