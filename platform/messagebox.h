#pragma once

#include <QString>

#include <functional>

namespace platform {

enum class MessageIcon { Exclamation, Critical };

// A modal message with an OK button only; returns when the user has closed it.
void messageBox(const QString& text, MessageIcon icon, const QString& title);

// Lets a test answer every message box without a person; an empty function restores the
// real box.
using MessageBoxResponder =
    std::function<void(const QString& text, MessageIcon icon, const QString& title)>;
void setMessageBoxResponder(MessageBoxResponder responder);

} // namespace platform
