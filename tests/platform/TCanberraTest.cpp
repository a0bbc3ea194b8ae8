// SPDX-FileCopyrightText: 2026 The Zabrolo developers
//
// SPDX-License-Identifier: MIT

#include "TCanberra.h"

#include <QTest>

#include <dlfcn.h>
#include <link.h>

// The library the Wayland bell loads, looked up by the name a player's machine has.
class TCanberraTest : public QObject {
    Q_OBJECT

private slots:
    void libraryNameIsTheRuntimeOne();

private:
    static QByteArray SoName(void* library);
};

// The name the library gives itself (DT_SONAME): the one file of it that the runtime package
// installs; the unversioned name is only the -dev package's link.
QByteArray TCanberraTest::SoName(void* library) {
    link_map* map = nullptr;
    if (dlinfo(library, RTLD_DI_LINKMAP, &map) != 0 || !map) {
        return {};
    }
    const char* strings = nullptr;
    const ElfW(Dyn)* soname = nullptr;
    for (const ElfW(Dyn)* entry = map->l_ld; entry->d_tag != DT_NULL; ++entry) {
        if (entry->d_tag == DT_STRTAB) {
            strings = reinterpret_cast<const char*>(entry->d_un.d_ptr);
        } else if (entry->d_tag == DT_SONAME) {
            soname = entry;
        }
    }
    if (!strings || !soname) {
        return {};
    }
    return QByteArray(strings + soname->d_un.d_val);
}

void TCanberraTest::libraryNameIsTheRuntimeOne() {
    // The tests' machine has the -dev package too, so any name it links would load here:
    // the name is checked against the library's own.
    void* library = dlopen(TCanberra::LibraryName, RTLD_NOW | RTLD_LOCAL);
    QVERIFY2(library, dlerror());
    const QByteArray soname = SoName(library);
    dlclose(library);
    QVERIFY(!soname.isEmpty());
    QCOMPARE(QByteArray(TCanberra::LibraryName), soname);
}

QTEST_APPLESS_MAIN(TCanberraTest)
#include "TCanberraTest.moc"
