#pragma once

// What the tests of the parameter dialogs share: a program to show them in, the state they hand
// their values back in, and the last message box they showed.

#include <gtest/gtest.h>

#include <QString>

#include "app/shell/class_module.h"
#include "testing/harness.h"

namespace tarvo::test {

inline const QString kInvalidNumberText = QStringLiteral("유효한 숫자를 입력하세요");

class ParameterDialogTest : public ::testing::Test {
protected:
    testing::Harness h;
    ClassModule& state() { return h.main().state(); }
    QString lastMessage() const {
        return h.messages().empty() ? QString() : h.messages().back().text;
    }
};

}  // namespace tarvo::test
