// The quest board.
#pragma once

void QuestBoardFrame();
