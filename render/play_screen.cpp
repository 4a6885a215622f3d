#include "app/form1.h"

// Being written.
void TForm1::DrawPlayScreen() {}
