#include "app/form1.h"

// Being written.
void TForm1::DrawLanguage() {}
void TForm1::DrawMenu() {}
void TForm1::DrawCredits() {}
void TForm1::DrawRules() {}
void TForm1::DrawResult() {}
void TForm1::DrawDialog() {}
