/*
 * Shows a message box with the chosen language's UTF-8 text and caption converted to code page
 * 932.
 */
#include "core/message_text.h"

#include "language/cp932.h"

void ShowMessageText(const MessageText& message) {
  ShowMessageBox(Utf8ToCp932(message.text.Pick()).c_str(),
                 Utf8ToCp932(message.caption.Pick()).c_str(), message.icon);
}
