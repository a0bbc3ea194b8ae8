#include "TApplication.h"
#include "Unit1.h"

#include <QApplication>

int main(int argc, char* argv[]) {
    TApplication::WatchStart(argv[0]);
    QApplication application(argc, argv);
    TApplication::Initialize();
    TForm1::InstallFonts();
    int status = 0;
    {
        TForm1 Form1;
        Form1.show();
        status = application.exec();
    }
    return TApplication::Finish(status);
}
