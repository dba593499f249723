# Loads a DXF drawing with an independent reader and lists what it found, one item a line:
# the version, the LAYER table (name and colour), every entity of the model space (type and
# layer), for each DIMENSION where its dimension line lies and what it measures, and the number
# of errors its audit reports.
import sys

import ezdxf
from ezdxf.lldxf.validator import is_valid_layer_name

doc = ezdxf.readfile(sys.argv[1])
with open(sys.argv[2], "w", encoding="utf-8") as out:
    out.write(f"VERSION {doc.dxfversion}\n")
    for layer in doc.layers:
        valid = "valid" if is_valid_layer_name(layer.dxf.name) else "invalid"
        out.write(f"LAYER {layer.dxf.name} {layer.dxf.color} {valid}\n")
    def xy(point):
        return f"{point.x:g},{point.y:g}"

    for entity in doc.modelspace():
        out.write(f"ENTITY {entity.dxftype()} {entity.dxf.layer}\n")
        if entity.dxftype() == "DIMENSION":
            # The dimension line passes through the definition point (group 10), where it meets
            # the second extension line (group 14); the label sits at the text's middle (11).
            d = entity.dxf
            out.write(f"DIMLINE at {xy(d.defpoint)} from {xy(d.defpoint2)} to {xy(d.defpoint3)} "
                      f"angle {d.get('angle', 0):g} label {xy(d.text_midpoint)} "
                      f"measures {entity.get_measurement():g}\n")
    out.write(f"ERRORS {len(doc.audit().errors)}\n")
