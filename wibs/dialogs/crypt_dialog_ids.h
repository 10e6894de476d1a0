// Controls of the key dialog (dialog 505) for encrypting and decrypting a file;
// shared by its resource script and the code. No <windows.h> needed.
#pragma once

#define IDD_CRYPT 505
#define IDC_CRYPT_KEY 801
#define IDC_CRYPT_LABEL 802
#define IDC_CRYPT_EXPLAIN 803
#define IDC_CRYPT_OPERATION 305
#define IDC_CRYPT_ACCEPT 200
#define IDC_CRYPT_HELP 121
#define CRYPT_KEY_TYPED 20
