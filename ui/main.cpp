#include "TApplication.h"
#include "Unit1.h"

#include <QApplication>

int main(int argc, char* argv[]) {
    QApplication application(argc, argv);
    TApplication::Initialize();
    TForm1 Form1;
    Form1.show();
    return application.exec();
}
