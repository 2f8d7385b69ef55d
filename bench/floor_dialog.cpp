// The floor of the start-up: a bare Qt program that shows one dialog much like the database
// choice (a combo box and two buttons), modally.
#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QPushButton>

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    QDialog dialog;
    dialog.setWindowTitle(QStringLiteral("Dialog"));
    dialog.setFixedSize(210, 81);
    auto* combo = new QComboBox(&dialog);
    combo->setEditable(true);
    combo->setGeometry(16, 16, 177, 21);
    auto* ok = new QPushButton(QStringLiteral("&OK"), &dialog);
    ok->setGeometry(88, 48, 49, 25);
    auto* quit = new QPushButton(QStringLiteral("Quitter"), &dialog);
    quit->setGeometry(144, 48, 49, 25);
    return dialog.exec();
}
