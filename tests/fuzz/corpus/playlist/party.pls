[playlist]
File1=a.flac
Title2=Band - Bee
File2=b.mp3
Length2=95
NumberOfEntries=2
