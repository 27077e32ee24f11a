{
  "name": "ParticleAlpha",
  "queue": "Transparent",
  "properties": {"_Color": [1, 1, 1, 1], "_MainTex": "white"},
  "passes": [
    {"name": "Forward", "vertex": "Particle.vert", "fragment": "Particle.frag", "blend": "Alpha", "cull": "Off", "zWrite": false}
  ]
}
