#include "platform/messagebox.h"

#include <QMessageBox>

namespace platform {
namespace {

constexpr char16_t ZeroWidthSpace = 0x200B;

MessageBoxResponder& responder()
{
    static MessageBoxResponder r;
    return r;
}

// A message wraps only between words; a word longer than a line (a name from a file, a
// component's identifier) would run past the box's edge. Such a word gets break chances.
QString wrappable(const QString& text)
{
    constexpr int Run = 24;
    QString out;
    out.reserve(text.size() + text.size() / Run);
    int run = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (c.isSpace()) {
            run = 0;
        } else if (run >= Run && !c.isLowSurrogate()) {
            out += QChar(ZeroWidthSpace);
            run = 0;
        }
        out += c;
        if (!c.isSpace() && !c.isHighSurrogate())
            ++run;
    }
    return out;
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
                    title, wrappable(text), QMessageBox::Ok);
    box.setWindowModality(Qt::ApplicationModal);
    box.setObjectName(QStringLiteral("messageBox"));
    box.exec();
}

} // namespace platform
