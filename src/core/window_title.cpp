#include "core/window_title.h"

#include "language/cp932.h"
#include "language/language.h"
#include "platform/kit.h"

namespace {

constexpr BilingualText kWindowTitle = {"ミルバーネ Ver1.0.5", "Mirubane Ver1.0.5"};

}  // namespace

void SetGameWindowTitle() { SetWindowTitle(Utf8ToCp932(kWindowTitle.Pick()).c_str()); }
