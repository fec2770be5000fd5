// The least that a Qt program with a window can be: the yardstick of the start-up benchmark.

#include <QApplication>
#include <QLabel>

int main(int argc, char* argv[]) {
    QApplication application(argc, argv);
    QLabel window("A window");
    window.setObjectName("frmBare");
    window.show();
    return QApplication::exec();
}
