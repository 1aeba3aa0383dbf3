"""Draws a DXF file to a PNG picture for a person to look at, with ezdxf's drawing add-on and
matplotlib: dxf_render.py drawing.dxf picture.png [x0,y0,x1,y1] (an optional part of the page)."""
import sys

import ezdxf
import matplotlib

matplotlib.use("Agg")
import matplotlib.pyplot as plt  # noqa: E402
from ezdxf.addons.drawing import Frontend, RenderContext  # noqa: E402
from ezdxf.addons.drawing.matplotlib import MatplotlibBackend  # noqa: E402
from ezdxf.addons.drawing.properties import LayoutProperties  # noqa: E402


def main(source, target, window=None):
    doc = ezdxf.readfile(source)
    msp = doc.modelspace()
    fig = plt.figure(figsize=(12, 9))
    ax = fig.add_axes([0, 0, 1, 1])
    props = LayoutProperties.from_layout(msp)
    props.set_colors("#ffffff")  # paper, as the page is printed
    Frontend(RenderContext(doc), MatplotlibBackend(ax)).draw_layout(msp, finalize=True, layout_properties=props)
    if window:
        x0, y0, x1, y1 = map(float, window.split(","))
        ax.set_xlim(x0, x1)
        ax.set_ylim(y0, y1)
    fig.savefig(target, dpi=100, facecolor="white")
    return 0


if __name__ == "__main__":
    sys.exit(main(*sys.argv[1:4]))
