#include "platform/messagebox.h"

#include <QMessageBox>

namespace platform {
namespace {

MessageBoxResponder& responder()
{
    static MessageBoxResponder r;
    return r;
}

} // namespace

void setMessageBoxResponder(MessageBoxResponder r)
{
    responder() = std::move(r);
}

void messageBox(const QString& text, MessageIcon icon, const QString& title)
{
    if (responder()) {
        responder()(text, icon, title);
        return;
    }
    QMessageBox box(icon == MessageIcon::Critical ? QMessageBox::Critical : QMessageBox::Warning,
                    title, text, QMessageBox::Ok);
    box.setWindowModality(Qt::ApplicationModal);
    box.setObjectName(QStringLiteral("messageBox"));
    box.exec();
}

} // namespace platform
