// The main menu: the wheel of five items.
#pragma once

void MainMenuFrame();
