# character textures
TEX_TYPE { Hair, Face }
TEX_ORG { a, { b c, d { e, f } }, , g }
TEX_SRCDEF S { "/Rc/Tex/hair.img", 1, 2, 33, 44 }
TEX_DSTDEF D { 10, 20 }
TEX_DEF a { S, D }
