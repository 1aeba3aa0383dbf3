"""Reads a DXF file with ezdxf and prints, one line each, tab-separated:
ERROR code message / FIX code message from ezdxf's auditor, COUNT block type n for the entities
of every block (the model space is *Model_Space), TEXT block text for every text, STYLE name
height for every text style and CECOLOR value. Exit code 2 when the file cannot be read."""
import sys
from collections import Counter

import ezdxf


def main(path):
    try:
        doc = ezdxf.readfile(path)
    except Exception as e:  # noqa: BLE001 - any failure to read is the finding
        print("ERROR\tread\t%s" % e)
        return 2
    auditor = doc.audit()
    for e in auditor.errors:
        print("ERROR\t%s\t%s" % (e.code, e.message))
    for e in auditor.fixes:
        print("FIX\t%s\t%s" % (e.code, e.message))
    for block in doc.blocks:
        for kind, n in sorted(Counter(e.dxftype() for e in block).items()):
            print("COUNT\t%s\t%s\t%d" % (block.name, kind, n))
        for e in block:
            if e.dxftype() == "TEXT":
                print("TEXT\t%s\t%s" % (block.name, e.dxf.text))
    for style in doc.styles:
        print("STYLE\t%s\t%g" % (style.dxf.name, style.dxf.height))
    print("CECOLOR\t%s" % doc.header.get("$CECOLOR", ""))
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1]))
