"""The model file that the openEMS program runs: the structure as CSXCAD
writes it, inside the FDTD settings (time steps, end criterion, pulse,
boundaries).  The file alone reproduces the run: openEMS model.xml."""
import os
import tempfile
import xml.etree.ElementTree as ET

from . import model as model_mod
from .files import replace_whole


def write(model, path):
    with tempfile.TemporaryDirectory() as scratch:
        structure_file = os.path.join(scratch, "structure.xml")
        model.csx.Write2XML(structure_file)
        structure = ET.parse(structure_file).getroot()
    root = ET.Element("openEMS")
    # openEMS 0.0.35 ignores MaxTime: the number of time steps is the cap.
    fdtd = ET.SubElement(root, "FDTD", NumberOfTimesteps=str(model.max_steps),
                         endCriteria="%.6g" % model.end_criterion,
                         f_max="%.9g" % (model.f0_hz + model.fc_hz))
    ET.SubElement(fdtd, "Excitation", Type="0", f0="%.9g" % model.f0_hz,
                  fc="%.9g" % model.fc_hz)
    pml = "PML_%d" % model_mod.PML_CELLS
    ET.SubElement(fdtd, "BoundaryCond", xmin=pml, xmax=pml, ymin=pml, ymax=pml,
                  zmin=pml, zmax=pml)
    root.append(structure)
    ET.indent(root)
    text = ET.tostring(root, encoding="unicode", xml_declaration=True) + "\n"
    replace_whole(path, text)
