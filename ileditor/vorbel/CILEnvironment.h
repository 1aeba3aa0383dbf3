#pragma once
// CILEnvironment holds the stand-in environment's own semantics, read from one text file: the token
// classes of its lexer, the data types with their masks, the standard functions and function blocks
// with their parameters, the keywords, the comments of direct addresses and the variables a new
// program window declares. CMemoryHost answers lex1, SearchFUN and SearchFB from it, and builds the
// project's function tables and a window's variable list from it.
//
// The file (content/ileditor/environment.txt) is UTF-8 text, one entry a line; blank lines and lines
// whose first non-blank character is "#" are skipped; fields are separated by blanks:
//   lex KIND CLASS                       token class of a lexer kind (NAME, MEMBER, ELEMENT_NAME_INDEX,
//                                        ELEMENT_CONST_INDEX, DIRECT, INTEGER, REAL,
//                                        LITERAL, STRING, INVALID)
//   type CODE NAME MASK SAMESIZE_MASK    a data type; masks decimal or 0x hexadecimal
//   keyword WORD...                      keywords of the language
//   function NAME KIND MASK COUNT        a standard function (kind as the function table's)
//   fparam NAME MASK COUNT               next input of the function above (kinds 17 to 48)
//   spelling WORD NAME                   another spelling of a function listed before (JMPCN for JMPN)
//   fb NAME                              a function block
//   fbin NAME TOKEN_TYPE MASK COUNT      next input of the function block above
//   fbout NAME MASK COUNT                next output of the function block above
//   dcomment ADDRESS TEXT                comment of a direct address (TEXT is the rest of the line)
//   variable NAME KIND TYPE [FB_TYPE | COUNT ELEMENT_TYPE]
//                                        a variable of a new program window
// Names are kept as CP949 bytes, as the records hold them. A name longer than its record field, a
// number out of range, an unknown entry or a parameter without its function is refused with the line
// number; nothing of a refused file is kept.
#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>

class CILEnvironment {
public:
    struct Param {
        std::string name;
        std::uint32_t tokenType = 0; // function-block inputs only
        std::uint32_t mask = 0;
        std::uint16_t arrayCount = 0;
    };
    struct Function {
        std::string name;
        std::uint8_t kind = 0;
        std::uint32_t mask = 0;
        std::uint16_t arrayCount = 0;
        std::vector<Param> params;
    };
    struct FunctionBlock {
        std::string name;
        std::vector<Param> inputs;
        std::vector<Param> outputs;
    };
    struct DataType {
        std::string name;
        std::uint32_t mask = 0;
        std::uint32_t sameSizeMask = 0;
    };
    struct Variable {
        std::string name;
        std::int32_t kind = 0;
        std::int32_t typeCode = 0;
        std::string fbType;
        std::int32_t arrayCount = 0;
        std::int32_t elementType = 0;
    };

    // Reads the file; false with a message naming the line when it is refused.
    bool Load(const std::string& path, std::string* error);
    // Reads the text of such a file.
    bool Parse(std::string_view text, std::string* error);

    // The token class of an operand text (CP949); flag 1 when it cannot be an operand.
    int TokenClass(std::string_view text, std::uint8_t* flag, bool* keyword) const;
    bool IsKeyword(std::string_view word) const;
    // The type code of a keyword that is a constant of the language (TRUE and FALSE are BOOLs, 0);
    // -1 for every other word (an instruction word is no value).
    int KeywordConstantType(std::string_view word) const;
    // A function by its name or another spelling of it (the listed one's index).
    int FindFunction(std::string_view name) const;
    int FindFunctionBlock(std::string_view name) const;
    // The type mask of a type code: strict, or of every type of the same size; 0 for an unknown code.
    std::uint32_t TypeMask(int typeCode, bool strict) const;
    // The comment of a direct address, "" when it has none.
    std::string DirectComment(std::string_view address) const;
    // Whether the direct address has a comment entry.
    bool HasDirectComment(std::string_view address) const;
    // The class a lexer kind was given, -1 when the file gave none.
    int LexClass(std::string_view kind) const;

    const std::vector<Function>& GetFunctions() const { return m_functions; }
    const std::vector<FunctionBlock>& GetFunctionBlocks() const { return m_functionBlocks; }
    const std::map<int, DataType>& GetTypes() const { return m_types; }
    const std::vector<Variable>& GetVariables() const { return m_variables; }
    // The keywords, in the file's order (upper case).
    const std::vector<std::string>& GetKeywords() const { return m_keywords; }

private:
    std::map<std::string, int, std::less<>> m_lexClasses;
    std::map<int, DataType> m_types;
    std::vector<std::string> m_keywords;
    std::vector<Function> m_functions;
    std::map<std::string, std::string, std::less<>> m_spellings; // word to listed name, upper case
    std::vector<FunctionBlock> m_functionBlocks;
    std::map<std::string, std::string, std::less<>> m_directComments;
    std::vector<Variable> m_variables;
};
