#pragma once
// The state an update handler gives a command's menu items and buttons. Fields left untouched by
// every handler leave the item as it is.
#include <cstdint>
#include <optional>
#include <string>

class CCmdUI {
public:
    explicit CCmdUI(std::uint32_t nID) : m_nID(nID) {}

    void Enable(bool bOn = true) { m_bEnable = bOn; }
    // 0 unchecked, 1 checked, 2 indeterminate (shown as checked).
    void SetCheck(int nCheck = 1)
    {
        m_nCheck = nCheck;
        m_bRadio = false;
    }
    void SetRadio(bool bOn = true)
    {
        m_nCheck = bOn ? 1 : 0;
        m_bRadio = true;
    }
    void SetText(const std::string& text) { m_strText = text; }
    void Show(bool bOn = true) { m_bVisible = bOn; }

    bool IsEnabled() const { return m_bEnable.value_or(true); }
    bool IsChecked() const { return m_nCheck.value_or(0) != 0; }

    std::uint32_t m_nID;
    std::optional<bool> m_bEnable;
    std::optional<int> m_nCheck;
    bool m_bRadio = false;
    std::optional<std::string> m_strText;
    std::optional<bool> m_bVisible;
};
