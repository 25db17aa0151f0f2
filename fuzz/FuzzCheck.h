#pragma once

#include <QByteArray>
#include <QString>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

// A reader's promise that does not hold: stops the run so that libFuzzer keeps the
// input and the corpus test fails, in every build.
#define FUZZ_CHECK(cond)                                                                           \
    do {                                                                                           \
        if (!(cond)) {                                                                             \
            std::fprintf(stderr, "%s:%d: broken promise: %s\n", __FILE__, __LINE__, #cond);        \
            std::abort();                                                                          \
        }                                                                                          \
    } while (false)

inline QByteArray fuzzBytes(const uint8_t *data, size_t size)
{
    return QByteArray(reinterpret_cast<const char *>(data), qsizetype(size));
}

// A slow input is a finding, like a crash: unless the command line sets -timeout
// itself, libFuzzer stops at an input that runs longer than this many seconds and keeps
// it. (libFuzzer reads its flags after LLVMFuzzerInitialize, which may add to them.)
inline constexpr const char *FuzzTimeout = "-timeout=10";

inline void fuzzDefaultTimeout(int *argc, char ***argv)
{
    for (int i = 1; i < *argc; ++i)
        if (std::strncmp((*argv)[i], "-timeout=", 9) == 0)
            return;
    static std::vector<char *> args;
    static char flag[32];
    std::strncpy(flag, FuzzTimeout, sizeof flag - 1);
    args.assign(*argv, *argv + *argc);
    args.insert(args.begin() + 1, flag);
    args.push_back(nullptr);
    *argc += 1;
    *argv = args.data();
}

#ifndef PVX_FUZZ_OWN_INITIALIZE
extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv)
{
    fuzzDefaultTimeout(argc, argv);
    return 0;
}
#endif
