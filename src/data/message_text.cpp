/*
 * Shows a message box, its UTF-8 text and caption converted to CP932.
 */
#include "data/message_text.h"

#include "platform/cp932.h"

void ShowMessageText(const MessageText& message) {
  ShowMessageBox(Utf8ToCp932(message.text).c_str(), Utf8ToCp932(message.caption).c_str(),
                 message.icon);
}
