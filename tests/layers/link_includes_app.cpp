// Built as a source of the link by the layers' check: the app sits above the link, so this
// include must not be found.
#include "app/app.h"
