#include "TApplication.h"
#include "Unit1.h"

#include <QApplication>

int main(int argc, char* argv[]) {
    TApplication::WatchStart(argv[0]);
    QApplication application(argc, argv);
    TApplication::Initialize();
    TForm1::InstallFonts();
    TForm1 Form1;
    Form1.show();
    return application.exec();
}
