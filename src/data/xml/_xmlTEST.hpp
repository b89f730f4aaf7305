#pragma once

#include "data/xml/xml.hpp"
#include "runtime/object.hpp"

namespace wb {

/// A self-test of the XML store on the device it runs on. Every check is a PASSED or FAILED line in the debug log.
/// Only a developer creates it; the round trip and the upgrade then run at once.
class _xmlTEST : public Kind<_xmlTEST> {
public:
    enum Event { read_game_meta = 0, read_and_write_colours = 1, round_trip = 2, upgrade_format = 3 };

    int passed = 0;
    int failed = 0;

private:
    void on_create() override;
    void on_user_event(int event) override;

    void test_game_meta();
    void test_colours();
    void test_round_trip();

    bool scp_test_case_real(std::string_view label, std::string_view path, std::string_view value,
                            std::string_view expected);
    bool scp_test_case_string(std::string_view label, std::string_view path, std::string_view value,
                              std::string_view expected);
    bool scp_test_case_real_notequal(std::string_view label, std::string_view path, std::string_view value,
                                     std::string_view other);
    bool scp_test_case_xmlGet(std::string_view path, std::string_view expected, std::string_view label = "XML GET ");
    void test_set(std::string_view path, std::string_view value, XmlSet expected, std::string_view label);
    bool log_verdict(bool is_right, std::string_view line);

    Xml text_xml;
};

} // namespace wb
