// SPDX-License-Identifier: GPL-2.0-or-later
#include "platform/common/window_texts.h"

// Replaces each text in place on the copy passed by value, so the caller's own stays as it was. A
// text added to WindowTexts must also join this list, or it stays in Czech.
WindowTexts Translated(WindowTexts texts,
                       const std::function<std::string(std::string_view)>& translate) {
  for (std::string* text : {&texts.scalingFit, &texts.scalingWhole, &texts.shotSaved,
                            &texts.shotFailed, &texts.fileIgnored, &texts.fileUnwritable,
                            &texts.fileNotAFile, &texts.fileTooLarge, &texts.fileBadLine}) {
    *text = translate(*text);
  }
  return texts;
}
