// Control ids of the "CloseSaver" dialog (its OK button is IDOK).
#pragma once

#define IDC_CLOSE_SAVER_TEXT 101
