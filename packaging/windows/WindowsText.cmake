# SPDX-FileCopyrightText: 2026 The Zabrolo developers
#
# SPDX-License-Identifier: MIT

# Writes the text INPUT as OUTPUT for Windows: lines ended by CR LF, and a UTF-8
# byte-order mark, with which every version of Notepad reads the accents right.
#   cmake -DINPUT=<file> -DOUTPUT=<file> -P WindowsText.cmake
file(READ ${INPUT} text)
string(REPLACE "\r\n" "\n" text "${text}")
string(REPLACE "\n" "\r\n" text "${text}")
string(ASCII 239 187 191 byte_order_mark)
file(WRITE ${OUTPUT} "${byte_order_mark}${text}")
