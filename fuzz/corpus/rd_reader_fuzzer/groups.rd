Title line
RCGROUP "Map" {
  TEX "/Rc/Map/ground.img"
  MDL { "/Rc/Mdl/a.mdl" "/Rc/Mdl/b.mdl" }
}
RCGROUP "Small" { NONE "x" WAV { "s.wav" } }
