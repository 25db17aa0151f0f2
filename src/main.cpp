#include <QApplication>
#include <QMainWindow>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Plotvex"));
    QApplication::setApplicationVersion(QStringLiteral("2.5.1"));

    QMainWindow window;
    window.setWindowTitle(QStringLiteral("Plotvex"));
    window.resize(627, 435);
    window.show();
    return app.exec();
}
