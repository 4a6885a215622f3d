// SPDX-FileCopyrightText: 2026 The TIRVAN Kelpen developers
// SPDX-License-Identifier: MIT
#include "desktop/form.h"

#include <exception>

#include "desktop/desktop.h"
#include "formats/errors.h"

namespace kelpen {

std::string ErrorBoxText(const std::exception& error) {
  std::string text = std::string(error.what()) + ".";
  // A damaged picture's text does not say which picture: the player needs to
  // know which file to put right.
  if (const auto* platform = dynamic_cast<const EPlatformError*>(&error); platform && !platform->File().empty())
    text += "\nThe picture: " + platform->File();
  return text;
}

void ReportHandlerError(Desktop& desktop, const std::exception& error) {
  desktop.MessageBox(ErrorBoxText(error), "", MessageIcon::Error);
}

bool CreateFormReportingErrors(TForm& form, Desktop& desktop, const std::string& title) {
  try {
    form.DoCreate();
    return true;
  } catch (const std::exception& e) {
    desktop.MessageBox(ErrorBoxText(e), title, MessageIcon::Error);
    desktop.Terminate(1);
    return false;
  }
}

}  // namespace kelpen
