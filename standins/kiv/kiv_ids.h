// Menu commands of the host stand-in; tests post them as WM_COMMAND.
#pragma once

#define IDM_KIV_PING 100
#define IDM_KIV_ICON_POS 107
#define IDM_KIV_IS_ICON_AT 109
#define IDM_KIV_DESCRIBE 111
#define IDM_KIV_IS_ICONIC 128
#define IDM_KIV_SINGLECLICK_ON 400
#define IDM_KIV_SINGLECLICK_OFF 401
#define IDM_KIV_SAVE_DESKTOP 500
#define IDM_KIV_EXIT 501

#define IDC_KIV_LOG 1000

// Window classes of the stand-in's three drop targets.
#define KIV_TRASH_CLASS "kivtrash"
#define KIV_CONTAINER_CLASS "kivcontainer"
#define KIV_NODROP_CLASS "kivnodrop"
