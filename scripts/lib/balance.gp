# The balance chart: the bot's win rate (bars) and turns per battle (dots)
# by opponent. Called by scripts/balance with data and out set.
set terminal pngcairo size 800,480 font "sans,11"
set output out
set title "Player bot against each computer opponent"
set style fill solid 0.7 border -1
set boxwidth 0.6
set xrange [0.4:6.6]
set xtics ("1 general" 1, "2 rush" 2, "3 solid" 3, "4 psychic" 4, "5 clumsy" 5, "6 skilful" 6)
set ylabel "bot wins (%)"
set yrange [0:100]
set y2label "turns per battle"
set y2range [0:*]
set y2tics
set ytics nomirror
set grid ytics
set key outside below center horizontal
plot data using 1:2 with boxes lc rgb "#4a7ebb" title "bot wins (%)", \
     data using 1:3 axes x1y2 with points pt 7 ps 1.6 lc rgb "#c0504d" title "turns per battle"
