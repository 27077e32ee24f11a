{
  "name": "BlinkFlash",
  "queue": "Overlay",
  "properties": {"_FlashColor": [1, 1, 1, 0.6], "_EdgeDarkening": 0.35},
  "passes": [
    {"name": "Flash", "vertex": "Blit.vert", "fragment": "BlinkFlash.frag", "blend": "Off", "cull": "Off", "zTest": "Always", "zWrite": false}
  ]
}
