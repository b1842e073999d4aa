// The toolkit's floor: bare Qt window programs. Without arguments an empty
// main window; with "--text" the same window showing one line of text, so
// that the toolkit's font set-up, which every window with text pays, is part
// of the floor too.
#include <QApplication>
#include <QLabel>
#include <QMainWindow>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QMainWindow w;
    w.setWindowTitle(QStringLiteral("Minimal Qt"));
    if (argc > 1 && QString::fromLocal8Bit(argv[1]) == QLatin1String("--text")) {
        w.setCentralWidget(new QLabel(QStringLiteral("Hallo")));
    }
    w.resize(800, 600);
    w.show();
    return app.exec();
}
