// Prints the second screen's page as the program serves it, for the browser checks.
#include <iostream>

#include "dashboard/web/strip_page.h"

int main() {
  std::cout << tachlyn::web::kStripPage;
  return std::cout.good() ? 0 : 1;
}
