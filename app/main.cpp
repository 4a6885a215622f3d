// TIRVAN Kelpen: the program entry.
#include "app/form1.h"
#include "platform/sdl_app.h"

int main() {
  TApplication Application;
  Application.Initialize();
  Application.Title = "TIRVAN Kelpen";
  TForm1 Form1(Application.GetDesktop());
  if (Application.CreateForm(Form1)) Application.Run(Form1);
  Form1.DoDestroy();
  return Application.ExitCode();
}
