#include "TFloorCourt.h"

#include <QApplication>
#include <QWidget>

int main(int argc, char* argv[]) {
    QApplication application(argc, argv);
    QWidget window;
    window.setGeometry(288, 236, 609, 457);
    TFloorCourt court(&window);
    window.show();
    return application.exec();
}
