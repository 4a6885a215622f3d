// SPDX-FileCopyrightText: 2026 The TIRVAN Kelpen developers
// SPDX-License-Identifier: MIT
#include "desktop/form.h"

#include <exception>

#include "desktop/desktop.h"

namespace kelpen {

void ReportHandlerError(Desktop& desktop, const std::exception& error) {
  desktop.MessageBox(std::string(error.what()) + ".", "", MessageIcon::Error);
}

bool CreateFormReportingErrors(TForm& form, Desktop& desktop, const std::string& title) {
  try {
    form.DoCreate();
    return true;
  } catch (const std::exception& e) {
    desktop.MessageBox(std::string(e.what()) + ".", title, MessageIcon::Error);
    desktop.Terminate(1);
    return false;
  }
}

}  // namespace kelpen
